#include "quiz/Soru.h"

void Soru::onStart() {}
void Soru::onFrame() {}
void Soru::yeniSoru() {}
void Soru::tekrar() {}
void Soru::eng() {}
void Soru::trk() {}

void Soru::fields(platform::FieldVisitor&) const {}
