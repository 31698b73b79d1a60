// Placeholder translation unit for a logic library that has no code yet.
namespace tw {
void emptyTranslationUnit() {}
} // namespace tw
