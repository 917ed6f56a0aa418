/*
 * Fans out custom events, ad steps, ad revenue, currency changes, errors and user properties from
 * static calls to static subscriber lists. A public call first checks its list and returns a clean
 * Task when nobody joined, so an unheard call costs little and leaves the caller's maps alone.
 * Otherwise it replaces empty texts where its kind asks for that, unwraps the optional maps into
 * plain pointers and passes everything to Broadcast. Broadcast runs the subscribers one after
 * another through Guard, which turns an exception into a faulted Task. The lists are shared by the
 * whole program, so a subscriber must join before the calls it wants to hear.
 */
#pragma once
// The one door for analytics: cleans up empty names and hands each call to the subscribers
// that joined for that kind of call, in the order they joined, on the calling thread. A call
// nobody joined for is dropped; a failing subscriber is logged and skipped, and no failure
// ever reaches the caller (the returned task only tells what happened).
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/util/Log.h"

class AnalyticsBroadcaster {
public:
    // NameOf below spells out these values one by one; a new value without a case there is
    // reported as "Undefined".
    enum class ErrorSeverity : int32_t { Critical = 0, Debug = 1, Error = 2, Info = 3, Undefined = 4, Warning = 5 };
    enum class AdCondition : int32_t {
        Rewarded_Request = 0,
        Rewarded_Show = 1,
        Rewarded_Completion = 2,
        Interstitial_Request = 3,
        Interstitial_Show = 4,
        Interstitial_Completion = 5,
    };

    using NumericParams = std::map<std::string, double>;
    using StringParams = std::map<std::string, std::string>;

    // The outcome of one call; always completed when the call returns.
    struct Task {
        // The defaults describe success, so a plain "return {}" means completed without a fault,
        // also when nobody was subscribed. The error text is filled together with IsFaulted.
        bool IsCompleted = true;
        bool IsFaulted = false;
        std::string error;
    };

    // An optional map argument. A caller's named map is passed on as that very object (so
    // SetUserProperties can write into it); a temporary is kept for the length of the call.
    template <class M>
    class MapParam {
    public:
        MapParam() = default;
        MapParam(std::nullptr_t) {}
        MapParam(std::nullopt_t) {}
        // The empty deleter makes the shared pointer a mere view: the caller keeps ownership, and
        // the map must live until the call returns. A null pointer counts as no map, so Create can
        // still supply one.
        MapParam(M* map) : map(map, [](M*) {}) {}
        MapParam(M& map) : map(&map, [](M*) {}) {}
        // A const map is copied, because SetUserProperties may write into the map it gets; the
        // added property then lands in the copy and the caller's map stays as it was.
        MapParam(const M& map) : map(std::make_shared<M>(map)) {}
        MapParam(M&& map) : map(std::make_shared<M>(std::move(map))) {}
        MapParam(const std::optional<M>& map) {
            // The parameter hides the member of the same name, hence this->. An empty optional
            // leaves the member null, the same as no argument.
            if (map) this->map = std::make_shared<M>(*map);
        }

        // The pointer is what subscribers receive. For a copied or temporary map it dies with this
        // parameter, so a subscriber that needs the data later has to copy it during the call.
        M* get() const { return map.get(); }
        explicit operator bool() const { return map != nullptr; }
        // Supplies an empty map just when none was given; a caller's own map is kept, so that the
        // caller sees what is written into it.
        void Create() {
            if (!map) map = std::make_shared<M>();
        }

    private:
        std::shared_ptr<M> map;
    };
    using NumericParam = MapParam<NumericParams>;
    using StringParam = MapParam<StringParams>;

    // The subscribers of one kind of call; each is called guarded (Broadcast).
    template <class... Args>
    using Multicast = engine::Event<Args...>;

    using LogAdDelegate = Multicast<AdCondition, const NumericParams*, const StringParams*>;
    using LogAdRevenueDelegate =
        Multicast<const std::string& /*adPlatform*/, const std::string& /*adSource*/, const std::string& /*adUnit*/,
                  const std::string& /*adFormat*/, const std::string& /*placement*/,
                  const std::string& /*networkPlacement*/, const std::string& /*countryCode*/, float /*value*/,
                  const NumericParams*, const StringParams*>;
    using LogCustomEventDelegate = Multicast<const std::string& /*eventName*/, const std::string& /*itemName*/,
                                             float /*value*/, const NumericParams*, const StringParams*>;
    using LogEarnVirtualCurrencyDelegate = Multicast<const std::string& /*itemCategory*/, const std::string& /*itemName*/,
                                                     const std::string& /*virtualCurrencyName*/, float /*value*/>;
    using LogSpendVirtualCurrencyDelegate = LogEarnVirtualCurrencyDelegate;
    using LogCustomErrorDelegate = Multicast<ErrorSeverity, const std::string& /*logMessage*/>;
    using SetUserPropertiesDelegate = Multicast<const StringParams*, const NumericParams*>;

    static constexpr int ChannelCount = 4;

    inline static LogAdDelegate DelegateLogAdEvent;
    inline static LogAdRevenueDelegate DelegateLogAdRevenue;
    // One separate list per channel: an event sent on channel 2 reaches the subscribers of channel
    // 2 and not those of channel 0.
    inline static std::array<LogCustomEventDelegate, ChannelCount> DelegateLogCustomEventList;
    inline static LogEarnVirtualCurrencyDelegate DelegateLogEarnVirtualCurrency;
    inline static LogSpendVirtualCurrencyDelegate DelegateLogSpendVirtualCurrency;
    inline static LogCustomErrorDelegate DelegateLogCustomError;
    inline static SetUserPropertiesDelegate DelegateSetUserProperties;

    // A channel outside 0 ... 3 means channel 0.
    static Task LogCustomEvent(std::string eventName, std::string itemName, float value,
                               NumericParam additionalNumericParams = {}, StringParam additionalStringParams = {},
                               int broadcastChannel = 0) {
        // Sending falls back to channel 0, so channel 7 or -1 still reaches the default
        // subscribers. Registering is stricter and ignores such a channel.
        if (broadcastChannel < 0 || broadcastChannel >= ChannelCount) broadcastChannel = 0;
        const LogCustomEventDelegate& channel = DelegateLogCustomEventList[static_cast<size_t>(broadcastChannel)];
        if (channel.Empty()) return {};
        // The names are by-value parameters, so the replacement text never shows up in the
        // caller's strings. The values inside the two maps are passed on as they are here, even
        // when empty.
        CheckIsNullOrEmpty(eventName);
        CheckIsNullOrEmpty(itemName);
        return Broadcast(channel, eventName, itemName, value, additionalNumericParams.get(), additionalStringParams.get());
    }

    static Task LogEarnVirtualCurrency(std::string itemCategory, std::string itemName, std::string virtualCurrencyName,
                                       float value) {
        // Earning and spending share one delegate type, so LogCurrency does the work for both and
        // just the list differs.
        return LogCurrency(DelegateLogEarnVirtualCurrency, std::move(itemCategory), std::move(itemName),
                           std::move(virtualCurrencyName), value);
    }
    static Task LogSpendVirtualCurrency(std::string itemCategory, std::string itemName, std::string virtualCurrencyName,
                                        float value) {
        return LogCurrency(DelegateLogSpendVirtualCurrency, std::move(itemCategory), std::move(itemName),
                           std::move(virtualCurrencyName), value);
    }

    static Task LogCustomError(ErrorSeverity severity, std::string logMessage) {
        if (DelegateLogCustomError.Empty()) return {};
        // An empty message still goes out, as "N/A", so the subscribers get the severity in any
        // case.
        CheckIsNullOrEmpty(logMessage);
        return Broadcast(DelegateLogCustomError, severity, logMessage);
    }

    // One text property, plus the properties of the maps; the caller's string map receives it.
    static Task SetUserProperties(const std::string& propertyName, std::string propertyValue,
                                  StringParam additionalStringParams = {}, NumericParam additionalNumericParams = {}) {
        // This comes before anything is written: without subscribers the caller's map gets neither
        // the new property nor the "N/A" texts.
        if (DelegateSetUserProperties.Empty()) return {};
        CheckIsNullOrEmpty(propertyValue);
        CheckIsNullOrEmpty(additionalStringParams.get());
        // Must precede the insertion below, which dereferences the map. A property already stored
        // under the same name is overwritten by propertyValue.
        additionalStringParams.Create();
        // An empty name would become an empty key, so the call ends as faulted and no subscriber
        // runs. Empty values in the caller's string map have already been replaced by then.
        if (propertyName.empty()) return Missing("propertyName");
        (*additionalStringParams.get())[propertyName] = propertyValue;
        return Broadcast(DelegateSetUserProperties, additionalStringParams.get(), additionalNumericParams.get());
    }
    // One numeric property, plus the properties of the maps; the caller's numeric map receives it.
    static Task SetUserProperties(const std::string& propertyName, double propertyValue,
                                  StringParam additionalStringParams = {}, NumericParam additionalNumericParams = {}) {
        if (DelegateSetUserProperties.Empty()) return {};
        CheckIsNullOrEmpty(additionalStringParams.get());
        // Here the numeric map takes the property, so it is the one that must exist; the string
        // map may stay null, and subscribers have to expect that.
        additionalNumericParams.Create();
        if (propertyName.empty()) return Missing("propertyName");
        (*additionalNumericParams.get())[propertyName] = propertyValue;
        return Broadcast(DelegateSetUserProperties, additionalStringParams.get(), additionalNumericParams.get());
    }
    static Task SetUserProperties(const std::string& propertyName, const char* propertyValue,
                                  StringParam additionalStringParams = {}, NumericParam additionalNumericParams = {}) {
        // Building a std::string from a null pointer is undefined, so null is turned into an empty
        // text first, which the string overload then sends as "N/A".
        return SetUserProperties(propertyName, std::string(propertyValue ? propertyValue : ""),
                                 std::move(additionalStringParams), std::move(additionalNumericParams));
    }
    static Task SetUserProperties(const std::string& propertyName, int propertyValue,
                                  StringParam additionalStringParams = {}, NumericParam additionalNumericParams = {}) {
        // Gives integers an exact match. Without this overload a literal 0 would be ambiguous, as
        // it converts equally well to double and to a null const char*.
        return SetUserProperties(propertyName, static_cast<double>(propertyValue), std::move(additionalStringParams),
                                 std::move(additionalNumericParams));
    }
    // The properties of one map.
    static Task SetUserProperties(StringParams& additionalStringParams) {
        if (DelegateSetUserProperties.Empty()) return {};
        // Works on the caller's own map, so its empty values read "N/A" after the call.
        CheckIsNullOrEmpty(&additionalStringParams);
        return Broadcast(DelegateSetUserProperties, &additionalStringParams, nullptr);
    }
    static Task SetUserProperties(StringParams&& additionalStringParams) {
        // Inside this function the named parameter is an lvalue, so the call picks the overload
        // above and does not recurse.
        return SetUserProperties(additionalStringParams);
    }
    static Task SetUserProperties(const NumericParams& additionalNumericParams) {
        if (DelegateSetUserProperties.Empty()) return {};
        // Numbers have no empty form to replace, so the map can stay const; the string map reaches
        // the subscribers as null.
        return Broadcast(DelegateSetUserProperties, nullptr, &additionalNumericParams);
    }

    // Ad steps and revenue go on unchanged; nothing is returned.
    static void LogAdEvent(AdCondition adEvent, NumericParam additionalNumericParams = {},
                           StringParam additionalStringParams = {}) {
        if (DelegateLogAdEvent.Empty()) return;
        // The Task is discarded, so a subscriber's failure shows up in the log alone.
        Broadcast(DelegateLogAdEvent, adEvent, additionalNumericParams.get(), additionalStringParams.get());
    }
    static void LogAdRevenueEvent(const std::string& adPlatform, const std::string& adSource, const std::string& adUnit,
                                  const std::string& adFormat, const std::string& placement,
                                  const std::string& networkPlacement, const std::string& countryCode, float value,
                                  NumericParam additionalNumericParams = {}, StringParam additionalStringParams = {}) {
        if (DelegateLogAdRevenue.Empty()) return;
        // Empty texts stay empty here, unlike in the currency calls, so subscribers must cope with
        // them.
        Broadcast(DelegateLogAdRevenue, adPlatform, adSource, adUnit, adFormat, placement, networkPlacement, countryCode,
                                    value, additionalNumericParams.get(), additionalStringParams.get());
    }

    // A channel outside 0 ... 3 is ignored.
    static void RegisterLogCustomEvent(LogCustomEventDelegate::HandlerType customEventDelegate, int broadcastChannel = 0) {
        // Returning early keeps a bad index away from the array; the handler is then not stored
        // anywhere.
        if (broadcastChannel < 0 || broadcastChannel >= ChannelCount) return;
        DelegateLogCustomEventList[static_cast<size_t>(broadcastChannel)] += std::move(customEventDelegate);
    }
    static void UnRegisterLogCustomEvent(const LogCustomEventDelegate::HandlerType& customEventDelegate,
                                         int broadcastChannel = 0) {
        // The channel must be the one used for registering: a handler joined on channel 2 is not
        // found when this is called with the default 0.
        if (broadcastChannel < 0 || broadcastChannel >= ChannelCount) return;
        DelegateLogCustomEventList[static_cast<size_t>(broadcastChannel)] -= customEventDelegate;
    }

    // The names subscribers send: "Rewarded_Show", "Info".
    static const char* NameOf(AdCondition condition) {
        switch (condition) {
            case AdCondition::Rewarded_Request: return "Rewarded_Request";
            case AdCondition::Rewarded_Show: return "Rewarded_Show";
            case AdCondition::Rewarded_Completion: return "Rewarded_Completion";
            case AdCondition::Interstitial_Request: return "Interstitial_Request";
            case AdCondition::Interstitial_Show: return "Interstitial_Show";
            case AdCondition::Interstitial_Completion: return "Interstitial_Completion";
        }
        // Reached by a number cast to the enum that matches none of its values, such as 9.
        return "Undefined";
    }
    static const char* NameOf(ErrorSeverity severity) {
        switch (severity) {
            case ErrorSeverity::Critical: return "Critical";
            case ErrorSeverity::Debug: return "Debug";
            case ErrorSeverity::Error: return "Error";
            case ErrorSeverity::Info: return "Info";
            case ErrorSeverity::Undefined: return "Undefined";
            case ErrorSeverity::Warning: return "Warning";
        }
        return "Undefined";
    }

    // An empty text becomes "N/A"; in a map, every empty value does (keys stay).
    static void CheckIsNullOrEmpty(std::string& str) {
        if (str.empty()) str = "N/A";
    }
    static void CheckIsNullOrEmpty(StringParams* strParams) {
        if (!strParams) return;
        // Null means no map was passed and is skipped above. Changing values during the walk is
        // fine, since the map is ordered by its keys alone.
        for (auto& [key, value] : *strParams) CheckIsNullOrEmpty(value);
    }

private:
    // Calls each subscriber of a snapshot in order, guarded; the task is the last one's outcome.
    template <class... Args, class... Passed>
    static Task Broadcast(const Multicast<Args...>& subscribers, Passed&&... args) {
        Task last;
        subscribers.Visit([&](const typename Multicast<Args...>::HandlerType& subscriber) {
            // The arguments are passed as lvalues and not forwarded: a moved string would arrive
            // empty at the second subscriber. Each result replaces the one before, so if the first
            // of two subscribers throws and the second succeeds, the Task is not faulted and the
            // failure is found in the log.
            last = Guard([&] { subscriber(args...); });
        });
        return last;
    }

    template <class F>
    static Task Guard(F&& call) {
        // The guard surrounds a single subscriber, so an exception ends that one and Visit goes on
        // to the next. The second handler catches thrown values that are not std::exception.
        try {
            call();
            return {};
        } catch (const std::exception& e) {
            return Failed(e.what());
        } catch (...) {
            return Failed("unknown error");
        }
    }
    static Task Failed(const std::string& error) {
        engine::Log::Warning("AnalyticsBroadcaster: a subscriber failed: " + error);
        return Task{true, true, error};
    }
    // Used for a bad argument rather than a failed subscriber; it is not logged, so the returned
    // Task is the sole sign of it.
    static Task Missing(const std::string& what) { return Task{true, true, what + " is missing"}; }

    static Task LogCurrency(const LogEarnVirtualCurrencyDelegate& delegate, std::string itemCategory,
                            std::string itemName, std::string virtualCurrencyName, float value) {
        // The delegate is passed in by reference, so this checks the list of the chosen direction,
        // earn or spend, before any text is touched.
        if (delegate.Empty()) return {};
        CheckIsNullOrEmpty(itemCategory);
        CheckIsNullOrEmpty(itemName);
        CheckIsNullOrEmpty(virtualCurrencyName);
        return Broadcast(delegate, itemCategory, itemName, virtualCurrencyName, value);
    }
};
