#pragma once
// The class-wide state the features keep between screens (the tutorial's running tours, the
// lobby's first-show flags, the screens' remembered choices, the battle's speed, every module's
// store of pictures), put back as a fresh process has it. Part of resetProcessState().
namespace testsupport {

void resetFeatureState();

}  // namespace testsupport
