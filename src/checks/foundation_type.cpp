/*
 * Looks up foundation types and answers questions about them by passing each one to the type's own
 * table entry. A shape's numeric value is its index in one registry list, which starts with the
 * built-in types and grows by registration. Built-in shapes resolve without the registry, while
 * key lookups and later shapes go through it. Registration has to come first, since a later type
 * can be found only once it is in the list.
 */
#include "checks/foundation_type.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace cranebase {

// The order must match the values of TFoundationShape, because FoundationType() indexes this array
// with the shape itself.
constinit const TFoundationType* const kBuiltInTypes[kBuiltInTypeCount] = {
    &kSquareType, &kCircularType, &kCrossType, &kBallastType, &kPileCapType};

namespace {

// Every type by identity, and those registered later held where they stay put while more come.
struct TRegistry {
  std::vector<const TFoundationType*> ByShape{std::begin(kBuiltInTypes), std::end(kBuiltInTypes)};
  std::deque<TFoundationType> Registered;
};

// Built on the first call, so a registration made during another file's static initialisation
// still finds the built-in types in place.
TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

}  // namespace

const std::vector<const TFoundationType*>& FoundationTypes() {
  return Registry().ByShape;
}

const TFoundationType& RegisteredFoundationType(TFoundationShape shape) {
  const auto index = static_cast<std::size_t>(shape);
  const std::vector<const TFoundationType*>& byShape = Registry().ByShape;
  if (index >= byShape.size())
    throw std::out_of_range("no foundation type of this identity");
  return *byShape[index];
}

// The first match wins, so a registered type that repeats a built-in key is not reachable by that
// key.
const TFoundationType* FoundationTypeByKey(std::string_view key) {
  for (const TFoundationType* type : Registry().ByShape) {
    if (key == type->Key)
      return type;
  }
  return nullptr;
}

const TFoundationType& RegisterFoundationType(TFoundationType type) {
  TRegistry& registry = Registry();
  // The size before the push is the next free index: with five built-in types, the first one
  // registered gets 5.
  type.Shape = static_cast<TFoundationShape>(registry.ByShape.size());
  const TFoundationType& added = registry.Registered.emplace_back(type);
  // May reallocate the list, which invalidates iterators into FoundationTypes(); references to the
  // types themselves stay valid.
  registry.ByShape.push_back(&added);
  return added;
}

const char* ShapeCaption(TFoundationShape shape) {
  return FoundationType(shape).Caption;
}

const char* ShapeKey(TFoundationShape shape) {
  return FoundationType(shape).Key;
}

std::optional<TFoundationShape> ShapeByKey(std::string_view key) {
  const TFoundationType* type = FoundationTypeByKey(key);
  return type != nullptr ? std::optional(type->Shape) : std::nullopt;
}

bool FieldIsRead(TFieldIndex field, TFoundationShape shape, TLoadCase loadCase) {
  // A type's own rule replaces the field table's uses entirely, SizeFields included.
  if (const auto reads = FoundationType(shape).ReadsField)
    return reads(field, loadCase);
  switch (Field(field).Use) {
    case TFieldUse::fuAlways:
      return true;
    case TFieldUse::fuSize:
      return FoundationType(shape).ReadsSize(field);
    case TFieldUse::fuNotBasicStability:
      return LoadCaseInfo(loadCase).UsesHorizontalLoad;
  }
  return false;
}

bool FieldBelongsToShape(TFieldIndex field, TFoundationShape shape) {
  for (int i = 0; i < kLoadCaseCount; ++i) {
    if (FieldIsRead(field, shape, static_cast<TLoadCase>(i)))
      return true;
  }
  return false;
}

const TFieldNaming& FieldNaming(TFieldIndex field, TFoundationShape shape) {
  // Iterates by reference because the returned naming must refer to the type's table, not to a
  // loop copy.
  for (const TFieldRenaming& renaming : FoundationType(shape).Renamings) {
    if (renaming.Field == field)
      return renaming.Naming;
  }
  return Field(field).Naming;
}

std::optional<TEquilibriumLine> OverturnedEquilibrium(const TFoundationInput& input,
                                                      const TCheckResult& result) {
  const auto equilibrium = FoundationType(input.Shape).Equilibrium;
  if (result.Outcome != TCheckOutcome::coReported || equilibrium == nullptr)
    return std::nullopt;
  return equilibrium(input, result);
}

double LoadedEdgeDistance(const TFoundationInput& input, int direction) {
  return FoundationType(input.Shape).LoadedEdge(input, direction);
}

}  // namespace cranebase
