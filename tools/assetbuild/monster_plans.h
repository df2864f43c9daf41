#pragma once

// The body plans every monster sheet is drawn from. Each builds one variant in one walking frame.
#include "monster_model.h"

// Animals: a coiling snake, a four-legged beast, an animal standing upright, a bird, a toad.
void buildSerpent(Model& model, const Traits& traits, const Pose& pose);
void buildBeast(Model& model, const Traits& traits, const Pose& pose);
void buildCritter(Model& model, const Traits& traits, const Pose& pose);
void buildBird(Model& model, const Traits& traits, const Pose& pose);
void buildToad(Model& model, const Traits& traits, const Pose& pose);

// Spirits: a fur ball, a column of smoke, a legless ghost, a flame, a flying strip of cloth.
void buildPuff(Model& model, const Traits& traits, const Pose& pose);
void buildSmoke(Model& model, const Traits& traits, const Pose& pose);
void buildGhost(Model& model, const Traits& traits, const Pose& pose);
void buildFlame(Model& model, const Traits& traits, const Pose& pose);
void buildCloth(Model& model, const Traits& traits, const Pose& pose);

// Things come alive: a paper lantern, a stone lantern, a rock, a net or spider, a mushroom, a mirror,
// a chest, a tree, a clockwork creature, a mass of eyes.
void buildLantern(Model& model, const Traits& traits, const Pose& pose);
void buildStoneLantern(Model& model, const Traits& traits, const Pose& pose);
void buildRock(Model& model, const Traits& traits, const Pose& pose);
void buildWeb(Model& model, const Traits& traits, const Pose& pose);
void buildMushroom(Model& model, const Traits& traits, const Pose& pose);
void buildMirror(Model& model, const Traits& traits, const Pose& pose);
void buildChest(Model& model, const Traits& traits, const Pose& pose);
void buildTree(Model& model, const Traits& traits, const Pose& pose);
void buildMachine(Model& model, const Traits& traits, const Pose& pose);
void buildEyes(Model& model, const Traits& traits, const Pose& pose);

// Folk: a person dressed by the figure generator with a yokai's extras, a flying head, a long-legged
// hopper.
void buildFolk(Model& model, const Traits& traits, const Pose& pose);
void buildHead(Model& model, const Traits& traits, const Pose& pose);
void buildStilts(Model& model, const Traits& traits, const Pose& pose);
