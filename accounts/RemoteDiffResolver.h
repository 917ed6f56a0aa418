#pragma once
// Reconciles local and cloud progress; automatic uploads run only once this run reconciled them.

class RemoteDiffResolver {
public:
    inline static bool userDataSynchroned = false;
};
