/*
 * Builds a fixed demonstration catalogue. Each make in the makes table becomes one group, and each
 * of its cars gets one to three variants with consecutive year ranges, a generated CAN text and an
 * instruction path. A closing workshop group holds bench units whose CAN texts each differ from a
 * sound one in one field. Every draw comes from SeedRandom, a small xorshift generator seeded with
 * constants, so ids and texts come out the same on every run while the tables and the order of
 * draws stay unchanged. SeedHasStoredSvt decides per model whether an image exists, and
 * SeedSvtImage builds that 88-byte image from the model id alone.
 */
#include "webservice/SeedCatalogue.h"

#include "platform/Bytes.h"
#include "svt/Usvt.h"

#include <cstring>

namespace {

// A small fixed generator, so the seed never depends on the library's.
class SeedRandom {
public:
    // A zero state would stay zero under the xor-shifts and return 0 for ever, so a zero seed
    // becomes 1.
    explicit SeedRandom(uint32_t seed) : state_(seed ? seed : 1) {}
    // Three xor-shift steps on 32 bits; the state they leave is both the result and the start of
    // the next call.
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 .. n-1
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

private:
    // Never zero after construction, since these xor-shifts map a nonzero value to a nonzero one.
    uint32_t state_;
};

// One make: name becomes a group name, and cars and engines are the pools model names and engine
// texts are drawn from; engines must hold at least one entry, as an index into it is drawn modulo
// its size.
struct MakeTable {
    const char* name;
    std::vector<const char*> cars;
    std::vector<const char*> engines;
};

// Built once on first call and kept for the program's life; its order fixes the order of groups
// and of all random draws, so inserting a make changes the ids and texts of every make after it.
const std::vector<MakeTable>& Makes() {
    static const std::vector<MakeTable> makes = {
        {"Alfa Romeo", {"Giulietta", "Giulia", "Stelvio", "MiTo", "159"}, {"1.4 TB", "2.0 JTDm", "2.2 JTD"}},
        {"Audi", {"A1", "A3", "A4", "A6", "Q3", "Q5", "Q7", "TT"}, {"1.4 TFSI", "2.0 TDI", "2.0 TFSI", "3.0 TDI"}},
        {"BMW", {"1 Series", "3 Series", "5 Series", "X1", "X3", "X5"}, {"116d", "318i", "320d", "530d"}},
        {"Chevrolet", {"Aveo", "Cruze", "Captiva", "Spark"}, {"1.2", "1.6", "2.0 VCDi"}},
        {"Chrysler", {"300C", "Voyager", "PT Cruiser"}, {"2.8 CRD", "3.0 CRD", "3.6"}},
        {"Citroën", {"C1", "C3", "C4", "C5", "Berlingo", "Jumper", "C4 Picasso"}, {"1.2 PureTech", "1.6 HDi", "2.0 BlueHDi"}},
        {"Dacia", {"Logan", "Sandero", "Duster", "Dokker"}, {"1.0 SCe", "1.5 dCi", "1.6"}},
        {"Dodge", {"Journey", "Caliber", "Nitro"}, {"2.0 CRD", "2.4", "2.8 CRD"}},
        {"Fiat", {"500", "Panda", "Punto", "Tipo", "Doblò", "Ducato"}, {"1.2", "1.3 Multijet", "1.6 Multijet", "2.3 Multijet"}},
        {"Ford", {"Fiesta", "Focus", "Mondeo", "Kuga", "Ranger", "Transit", "S-Max"}, {"1.0 EcoBoost", "1.6 TDCi", "2.0 TDCi", "2.2 TDCi"}},
        {"Honda", {"Jazz", "Civic", "Accord", "CR-V", "HR-V"}, {"1.2 i-VTEC", "1.6 i-DTEC", "2.2 i-DTEC"}},
        {"Hyundai", {"i10", "i20", "i30", "ix35", "Tucson", "Santa Fe"}, {"1.2", "1.6 CRDi", "2.0 CRDi"}},
        {"Isuzu", {"D-Max", "Trooper"}, {"1.9", "2.5", "3.0"}},
        {"Iveco", {"Daily"}, {"2.3", "3.0"}},
        {"Jaguar", {"XE", "XF", "F-Pace"}, {"2.0d", "3.0d"}},
        {"Jeep", {"Renegade", "Compass", "Cherokee", "Wrangler"}, {"1.6 MultiJet", "2.0 MultiJet", "2.8 CRD"}},
        {"Kia", {"Picanto", "Rio", "Ceed", "Sportage", "Sorento"}, {"1.0", "1.6 CRDi", "2.0 CRDi", "2.2 CRDi"}},
        {"Lada", {"Niva", "Vesta", "Granta"}, {"1.6", "1.7"}},
        {"Lancia", {"Ypsilon", "Delta"}, {"1.2", "1.6 Multijet"}},
        {"Land Rover", {"Defender", "Discovery", "Freelander", "Range Rover Evoque"}, {"2.0 TD4", "2.2 SD4", "3.0 SDV6"}},
        {"Lexus", {"IS", "NX", "RX"}, {"250", "300h", "450h"}},
        {"Mazda", {"Mazda2", "Mazda3", "Mazda6", "CX-3", "CX-5", "BT-50"}, {"1.5", "2.0 Skyactiv", "2.2 D"}},
        {"Mercedes-Benz", {"A-Class", "C-Class", "E-Class", "Sprinter", "Vito", "ML"}, {"180 CDI", "220 CDI", "250", "350 CDI"}},
        {"Mini", {"Cooper", "Countryman", "Clubman"}, {"1.5", "1.6 D", "2.0 S"}},
        {"Mitsubishi", {"ASX", "Outlander", "L200", "Pajero", "Lancer"}, {"1.6", "2.2 DI-D", "2.4 DI-D", "3.2 DI-D"}},
        {"Nissan", {"Micra", "Juke", "Qashqai", "X-Trail", "Navara", "Note"}, {"1.2", "1.5 dCi", "1.6 dCi", "2.5 dCi"}},
        {"Opel", {"Corsa", "Astra", "Insignia", "Meriva", "Vivaro", "Zafira"}, {"1.4", "1.6 CDTi", "2.0 CDTi"}},
        {"Peugeot", {"208", "308", "508", "2008", "3008", "Partner", "Boxer"}, {"1.2 PureTech", "1.6 HDi", "2.0 BlueHDi", "2.2 HDi"}},
        {"Porsche", {"Cayenne", "Macan"}, {"3.0 Diesel", "3.6"}},
        {"Renault", {"Clio", "Mégane", "Scénic", "Laguna", "Kangoo", "Trafic", "Master"}, {"1.2 TCe", "1.5 dCi", "1.9 dCi", "2.3 dCi"}},
        {"Saab", {"9-3", "9-5"}, {"1.9 TiD", "2.0t"}},
        {"SEAT", {"Ibiza", "León", "Altea", "Alhambra", "Ateca"}, {"1.2 TSI", "1.6 TDI", "2.0 TDI"}},
        {"Škoda", {"Fabia", "Octavia", "Superb", "Yeti", "Kodiaq", "Roomster"}, {"1.2 TSI", "1.6 TDI", "2.0 TDI"}},
        {"Smart", {"ForTwo", "ForFour"}, {"0.9", "1.0"}},
        {"SsangYong", {"Korando", "Rexton", "Tivoli"}, {"1.6", "2.0 e-XDi", "2.2 e-XDi"}},
        {"Subaru", {"Forester", "Outback", "Impreza", "XV"}, {"2.0D", "2.0i", "2.5i"}},
        {"Suzuki", {"Swift", "Vitara", "SX4", "Jimny"}, {"1.3", "1.6", "1.9 DDiS"}},
        {"Toyota", {"Yaris", "Auris", "Corolla", "Avensis", "RAV4", "Hilux", "Land Cruiser"}, {"1.33", "1.4 D-4D", "2.0 D-4D", "3.0 D-4D"}},
        {"Volkswagen", {"Polo", "Golf", "Passat", "Tiguan", "Touran", "Caddy", "Transporter", "Crafter"}, {"1.2 TSI", "1.6 TDI", "2.0 TDI", "2.5 TDI"}},
        {"Volvo", {"V40", "S60", "V70", "XC60", "XC90"}, {"D2", "D3", "D4", "D5"}},
    };
    return makes;
}

// Ten year ranges in rising order; BuildSeedCatalogue takes consecutive ones for a car's variants
// and treats the first four as older when choosing the bus.
const char* const kYears[] = {"2004-2008", "2006-2010", "2008-2012", "2010-2014", "2011-2015",
                              "2012-2016", "2014-2018", "2015-2019", "2016-2020", "2018-2022"};

// Pieces of CAN message texts; values as bus descriptions of the period use.
// High-speed buses run fast, low-speed (fault-tolerant) ones at 125 kbit/s or less.
const int kHighSpeedRates[] = {500, 500, 500, 500, 500, 250, 250, 1000};
// Repeated entries weight the picks: 500 fills five of the eight high-speed slots, so about five
// draws in eight give 500, and 125 fills two of the six low-speed slots.
const int kLowSpeedRates[] = {125, 125, 100, 83, 50, 33};
// Message ids drawn per signal; 520 is in both the rpm and brake tables, so one text can give both
// groups the same id.
const int kSpeedIds[] = {781, 416, 1200, 1440, 513, 1025, 208, 1088, 1680, 852, 1217, 644};
const int kRpmIds[] = {520, 384, 1056, 256, 640, 1280, 129, 897, 1153, 304};
const int kBrakeIds[] = {520, 864, 1042, 352, 545, 120, 1096, 832};
const int kNeutralIds[] = {840, 1048, 866, 426, 582, 1600, 1186};
const char* const kSpeedBits[] = {"63 48 1", "55 40 1", "47 32 1", "39 24 1", "0 15 0", "16 31 0"};
const char* const kRpmBits[] = {"63 48 1", "47 32 1", "31 16 1", "8 23 0"};
const char* const kSwitchBits[] = {"25 25 1", "27 27 1", "4 4 1", "12 12 1", "33 33 0", "50 50 0"};
// Bit, factor and offset entries are ready-made texts copied unchanged into the CAN text; factor
// and offset are drawn separately, so any factor can meet any offset.
const char* const kSpeedFactors[] = {"0.009765", "0.01", "0.0078125", "0.005625", "0.015625", "0.05625", "0.1"};
const char* const kRpmFactors[] = {"0.25", "0.125", "0.13", "0.5", "1", "0.3"};
const char* const kSpeedOffsets[] = {"0", "0", "0", "0", "-2", "2", "-21"};
// Each entry supplies the two numbers that end the brake group.
const char* const kBrakeSwitch[] = {"1 -20", "1 0", "1 0", "2 0"};

// N is deduced from the array, so the drawn index always lies inside it.
template <class T, size_t N>
const T& Pick(SeedRandom& r, const T (&table)[N]) {
    return table[r.Below(N)];
}

// A blank goes in only once out holds something, so an empty first part adds nothing, while an
// empty later part still leaves a blank.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}

// One signal group: the id in decimal, its bit text, then its tail; 520, "25 25 1" and "1 -20"
// give "520 25 25 1 1 -20".
std::string SignalGroup(int id, const std::string& bits, const std::string& tail) {
    return Join({std::to_string(id), bits, tail});
}

// A CAN text is the bit rate followed by the speed, rpm, brake and neutral groups, all separated
// by blanks; bustype "0" draws from the high-speed rates, any other value from the low-speed ones.
std::string MakeCanText(SeedRandom& r, const std::string& bustype) {
    int rate = bustype == "0" ? Pick(r, kHighSpeedRates) : Pick(r, kLowSpeedRates);
    std::string speed = SignalGroup(Pick(r, kSpeedIds), Pick(r, kSpeedBits),
                                    std::string(Pick(r, kSpeedFactors)) + " " + Pick(r, kSpeedOffsets));
    std::string rpm = SignalGroup(Pick(r, kRpmIds), Pick(r, kRpmBits), std::string(Pick(r, kRpmFactors)) + " 0");
    std::string brake = SignalGroup(Pick(r, kBrakeIds), Pick(r, kSwitchBits), Pick(r, kBrakeSwitch));
    std::string neutral;
    // Draws 0 to 5: 0 gives six zeros, 1 gives six zeros followed by a group, and the four others
    // a plain group, so two models in three get a plain neutral group.
    switch (r.Below(6)) {
    case 0: // no neutral/clutch signal at all
        neutral = "0 0 0 0 0 0";
        break;
    case 1: // given in the replacement group after an empty one
        neutral = "0 0 0 0 0 0 " + SignalGroup(Pick(r, kNeutralIds), Pick(r, kSwitchBits), "1 0");
        break;
    default:
        neutral = SignalGroup(Pick(r, kNeutralIds), Pick(r, kSwitchBits), "1 0");
    }
    return Join({std::to_string(rate), speed, rpm, brake, neutral});
}

// Names the group and model ids joined by a dash plus a sheet number from 1 to 24; group 10 and
// model 101 give model=10-101.
std::string InstructionPath(int64_t groupId, int64_t modelId, SeedRandom& r) {
    return "/RA5VUVUZ/instruction/?model=" + std::to_string(groupId) + "-" + std::to_string(modelId) +
           "&sheet=" + std::to_string(1 + r.Below(24));
}

// Five bench units under the workshop manufacturer, all on bustype "0", taking model ids on from
// nextModelId so they follow the last make's models.
CatalogueGroup WorkshopGroup(int64_t groupId, int64_t& nextModelId) {
    // Laid out as MakeCanText writes it: rate 500, speed group 781, rpm group 520, brake group 520
    // ending 1 -20, and neutral group 840. Each bench text below changes one field of it: the
    // rate, the speed id, the brake id or the last number.
    const std::string good = "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0";
    struct Bench {
        const char* model;
        std::string can;
    } benches[] = {
        {"Sound CAN data", good},
        {"Unknown bit rate", "800 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0"},
        {"No speed signal", "500 0 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0"},
        {"No brake signal", "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 0 25 25 1 1 -20 840 27 27 1 1 0"},
        {"Format error", "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 x0"},
    };
    // Its own generator with a fixed seed, so the bench units' sheet numbers stay the same
    // whatever the makes drew before.
    SeedRandom r(7);
    CatalogueGroup g;
    g.id = groupId;
    g.name = kWorkshopManufacturer;
    for (const auto& b : benches) {
        CatalogueModel m;
        m.id = nextModelId++;
        m.name = "Bench unit";
        m.model = b.model;
        m.bustype = "0";
        m.canText = b.can;
        m.instructionPath = InstructionPath(g.id, m.id, r);
        g.models.push_back(m);
    }
    return g;
}

} // namespace

// Group ids start at 10 and rise by 1 to 3 between makes; model ids start at 101 and rise by one
// for each model of every group, the workshop group included.
std::vector<CatalogueGroup> BuildSeedCatalogue() {
    std::vector<CatalogueGroup> groups;
    SeedRandom r(0x561C1u);
    int64_t nextModelId = 101;
    int64_t groupId = 10;
    for (const MakeTable& make : Makes()) {
        CatalogueGroup g;
        g.id = groupId;
        groupId += 1 + static_cast<int64_t>(r.Below(3));
        g.name = make.name;
        for (const char* car : make.cars) {
            // variants is 1 to 3 and year at most 10 - variants, so year + v stays within the ten
            // ranges: with 3 variants year is 0 to 7, and the last variant uses index 9.
            size_t variants = 1 + r.Below(3);
            size_t year = r.Below(std::size(kYears) - variants + 1);
            for (size_t v = 0; v < variants; ++v) {
                CatalogueModel m;
                m.id = nextModelId++;
                m.name = car;
                // One engine is drawn per variant, so a car's variants may share an engine or
                // differ, while their year ranges follow one another.
                m.model = std::string(make.engines[r.Below(make.engines.size())]) + " " + kYears[year + v];
                // Older cars mostly sit on the low-speed bus, newer ones on the high-speed bus.
                m.bustype = (year + v < 4) ? (r.Below(4) == 0 ? "0" : "1") : (r.Below(4) == 0 ? "1" : "0");
                m.canText = MakeCanText(r, m.bustype);
                m.instructionPath = InstructionPath(g.id, m.id, r);
                g.models.push_back(m);
            }
        }
        groups.push_back(g);
    }
    // Added after every make, so its group id is the one left over after the last make's step.
    groups.push_back(WorkshopGroup(groupId, nextModelId));
    return groups;
}

// Never for the workshop group and always for the demo car. Otherwise an image exists when group
// id plus index leaves a remainder other than 2 modulo 3: group 10 with index 1 gives 11,
// remainder 2, so no image.
bool SeedHasStoredSvt(const CatalogueGroup& group, size_t modelIndex) {
    if (group.name == kWorkshopManufacturer) return false;
    // An index beyond the models skips only the demo-car test; the modulo rule still answers for
    // it.
    if (modelIndex < group.models.size()) {
        const CatalogueModel& m = group.models[modelIndex];
        if (group.name == kDemoCar.manufacturer && m.name == kDemoCar.carName && m.model == kDemoCar.modelText)
            return true;
    }
    return (group.id + static_cast<int64_t>(modelIndex)) % 3 != 2;
}

// Zeroes all 88 bytes first, so any byte not set below stays 0, then writes fields at fixed
// offsets, and finally a CRC over the first 86 bytes, stored big-endian at 0x56.
void SeedSvtImage(int64_t modelId, uint8_t image[88]) {
    std::memset(image, 0, 88);
    // Seeded from the model id alone, so a model always gets the same image, whatever the
    // catalogue's generator did; the product wraps at 32 bits, and a zero result becomes 1 inside
    // SeedRandom.
    SeedRandom r(static_cast<uint32_t>(modelId) * 2654435761u);
    // 0, 1 or 2; any nonzero type also writes the falling third track at 0x50.
    uint8_t pedalType = static_cast<uint8_t>(r.Below(3));
    image[0x00] = pedalType;
    // Pedal calibration points of a typical two-track pedal, as the module's
    // 10-bit converter reads them (0-1023): track 1 from idle to full, track
    // 2 at half of it, and on a three-track pedal a third one falling.
    const uint16_t p0 = static_cast<uint16_t>(160 + r.Below(120));
    // p0 is 160 to 279, so full is 760 to 879 and every point stays within 0-1023; p0 = 200 gives
    // full 800, track 2 at 100 and 400, and a third track at 823 and 223.
    const uint16_t full = static_cast<uint16_t>(p0 + 600);
    PutU16BE(image + 0x01, p0);
    PutU16BE(image + 0x03, full);
    PutU16BE(image + 0x05, static_cast<uint16_t>(p0 / 2));
    PutU16BE(image + 0x07, static_cast<uint16_t>(full / 2));
    image[0x09] = 0xEF;
    PutU16BE(image + 0x0A, 11375);                                   // limiter memory 3: 50 km/h
    PutU16BE(image + 0x0C, static_cast<uint16_t>(200 + r.Below(100))); // NF
    image[0x0E] = static_cast<uint8_t>(20 + r.Below(20));
    uint8_t gain = static_cast<uint8_t>(5 + r.Below(10));
    uint8_t init = static_cast<uint8_t>(3 + r.Below(4));
    // init goes in the high nibble and gain's low four bits in the low nibble: init 5 and gain 12
    // give 0x5C.
    image[0x0F] = static_cast<uint8_t>((init << 4) | (gain & 0x0F));
    // gain is at most 14, so gain >> 4 is always 0 and this byte comes to 0x14.
    image[0x10] = static_cast<uint8_t>((gain >> 4) | (1 << 2) | (1 << 4)); // AR code 1, tap step 1 km/h
    image[0x11] = 100;                                               // ABD
    image[0x12] = 0;
    // 0x01 | 0x02 | 0x18 | 0x20 | 0x40 comes to 0x7B.
    image[0x14] = static_cast<uint8_t>(0x01 | 0x02 | (6 << 2) | 0x20 | 0x40); // standard switch, buzzers
    PutU16BE(image + 0x16, 20475);                                   // cruise memories: 90, 70, 50 km/h
    PutU16BE(image + 0x18, 15925);
    PutU16BE(image + 0x1A, 11375);
    const uint8_t windows[8] = {0xF0, 0xD0, 0xB0, 0x90, 0x70, 0x50, 0x30, 0x10};
    std::memcpy(image + 0x1C, windows, sizeof windows);
    image[0x24] = r.Below(2) ? 0x08 : 0x00;                          // manual or automatic gearbox
    PutU16BE(image + 0x25, 58012);                                   // speed alert: disabled
    PutU16BE(image + 0x27, 20475);
    PutU16BE(image + 0x29, 15925);
    image[0x2B] = 0x40;
    image[0x2C] = 0x01 | 0x20 | 0x40;                                // cruise and limiter, kick-down
    image[0x4D] = 0x01;
    image[0x4F] = 0xF0;
    // Pedal type 0 leaves bytes 0x50 to 0x53 at zero.
    if (pedalType != 0) {
        PutU16BE(image + 0x50, static_cast<uint16_t>(1023 - p0));
        PutU16BE(image + 0x52, static_cast<uint16_t>(1023 - full));
    }
    // Must stay the last write: the CRC covers bytes 0x00 to 0x55, so changing any of them
    // afterwards leaves a checksum that no longer matches.
    PutU16BE(image + 0x56, SvtCrc16(image, 0x56));
}
