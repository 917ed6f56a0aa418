/*
 * Builds a mail link from the authored address, a subject and the text from Body, and hands it to
 * the system's URL opener. Subject and body are escaped separately and the link's own separators
 * are added afterwards, so signs in the text cannot be taken for parts of the link. The account id
 * has to be set before EmailUs, as the body is put together at the moment of the call.
 */
#include "menus/SendEmail.h"

#include <cctype>

#include "data/SaveManager.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/UrlOpener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(SendEmail);

namespace {

const bool kActions = engine::ActionRegistry::Register<SendEmail>(
    "SendEmail", "EmailUs", [](SendEmail& mail, const std::string&) { mail.EmailUs(); });

// The invariant default text of a date-time: "MM/dd/yyyy HH:mm:ss".
std::string DefaultText(const engine::DateTime& t) {
    // D2 and D4 pad with zeros, so month 7 is written 07 and the text keeps its length.
    return engine::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}", t.Month(), t.Day(), t.Year(), t.Hour(),
                          t.Minute(), t.Second());
}

std::string Translation(const char* term) { return engine::LocalizationManager::GetTranslation(term, false); }

}  // namespace

void SendEmail::Configure(const engine::FieldReader& fields) {
    fields.Read("supportAddress", supportAddress);
    fields.Read("productName", productName);
}

std::string SendEmail::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Read as unsigned because isalnum is undefined for negative values and the shift below must
    // give an index from 0 to 15.
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += char(c);
        } else if (c == ' ') {
            escaped += "%20";
        } else {
            // Writes one byte as two hex digits: "/" is 0x2F and becomes "%2F", a line break
            // becomes "%0A". A UTF-8 character of several bytes gets one such group for each byte.
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

std::string SendEmail::Body() const {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // Only the two prompts are translated; the labels of the details stay in English whatever the
    // player's language.
    return Translation("EnterMessage") + "\n\n\n\n________\n\n" + Translation("NotModify") +
           "\n\nApplication Name: " + productName + "\n\nApplication Version: " + SaveManager::ApplicationVersion() +
           "\n\nModel: " + device.Model() + "\n\nOS: " + device.OperatingSystem() + "\n\nFirebase ID: " + firebaseID +
           "\n\nUTC Time: " + DefaultText(engine::DateTime::UtcNow()) + "\n\n________";
}

void SendEmail::EmailUs() {
    const std::string subject = MyEscapeURL(engine::Format("{0}:FEEDBACK/SUGGESTION", productName));
    // The address goes in unescaped, so the authored value must already be valid in a link.
    engine::UrlOpener::OpenURL("mailto:" + supportAddress + "?subject=" + subject + "&body=" + MyEscapeURL(Body()));
    AnalyticsBroadcaster::LogCustomEvent("Open_URL", "Support_Mail", 1.0f);
}
