#pragma once
#include <string>
#include <vector>

#include "platform/Scene.h"

// Holder of the English bank: a process-wide list that survives scene reloads.
class DataEn : public platform::Component {
  public:
    struct SoruEn {
        bool sahih;  // true: the second answer is right
        std::string hadis;
        std::string iCevap;
        std::string sCevap;
        SoruEn(bool sahih_, std::string hadis_, std::string iCevap_, std::string sCevap_)
            : sahih(sahih_),
              hadis(std::move(hadis_)),
              iCevap(std::move(iCevap_)),
              sCevap(std::move(sCevap_)) {}
    };
    static std::vector<SoruEn> sorus;

    void onCreate() override;
    const char* typeName() const override { return "DataEn"; }
};
