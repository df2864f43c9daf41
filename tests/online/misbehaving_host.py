# A small ranking and posting host for the online tests, on 127.0.0.1.
#
#   misbehaving_host.py PORT RULES RECORD
#
# RULES is read again for every request, so a test can change the host's
# behaviour between exchanges. One rule a line, fields separated by tabs:
#
#   match  status  delay  kind  value
#
# The first rule whose match is part of the request's path and query answers:
# after `delay` seconds, with `status` and a body that is, by kind,
#   text  the bytes whose hex is value
#   fill  value bytes of "x"
# A request no rule matches gets 404.
#
# Every request is appended to RECORD as it arrived, one block a request,
# each value hex-encoded:
#   request
#   line <request line>
#   header <name> <value>        (each header, in order)
#   body <body>
#   query <name> <value>         (the query, decoded as a server decodes it)
#   form <name> <value>          (a form body, decoded likewise)
#   basic <user> <password>      (HTTP basic authentication, decoded)
#   end
#
# The host ends on its own after two minutes should the test not stop it.
import base64
import http.server
import os
import sys
import threading
import time
import urllib.parse

threading.Timer(120, os._exit, [0]).start()
port, rules_path, record_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
record_lock = threading.Lock()


def hexed(data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    return data.hex() or "-"


def rules():
    with open(rules_path, "rb") as f:
        for raw in f.read().decode("latin-1").splitlines():
            parts = raw.split("\t")
            if len(parts) == 5:
                yield parts


def decoded(text):
    return urllib.parse.parse_qsl(text, keep_blank_values=True, encoding="latin-1", errors="strict")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        lines = ["request", "line " + hexed(self.requestline)]
        for name, value in self.headers.items():
            lines.append("header %s %s" % (hexed(name), hexed(value)))
        lines.append("body " + hexed(body))
        query = self.path.partition("?")[2]
        for name, value in decoded(query):
            lines.append("query %s %s" % (hexed(name), hexed(value)))
        if "x-www-form-urlencoded" in self.headers.get("Content-Type", ""):
            for name, value in decoded(body.decode("latin-1")):
                lines.append("form %s %s" % (hexed(name), hexed(value)))
        auth = self.headers.get("Authorization", "")
        if auth.startswith("Basic "):
            user, _, password = base64.b64decode(auth[6:]).partition(b":")
            lines.append("basic %s %s" % (hexed(user), hexed(password)))
        lines.append("end")
        with record_lock, open(record_path, "a") as f:
            f.write("\n".join(lines) + "\n")

    def route(self, body):
        self.record(body)
        for match, status, delay, kind, value in rules():
            if match not in self.path:
                continue
            if kind == "fill":
                answer = b"x" * int(value)
            else:
                answer = bytes.fromhex(value)
            time.sleep(float(delay))
            self.send(int(status), answer)
            return
        self.send(404, b"not here")

    def send(self, status, answer):
        try:
            self.send_response(status)
            self.send_header("Content-Length", str(len(answer)))
            self.end_headers()
            self.wfile.write(answer)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the game gave up waiting, as it should

    def do_GET(self):
        self.route(b"")

    def do_POST(self):
        self.route(self.rfile.read(int(self.headers.get("Content-Length", "0"))))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


Server(("127.0.0.1", port), Handler).serve_forever()
