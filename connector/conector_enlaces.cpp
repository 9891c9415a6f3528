// The connector dialog's part of the tunnels: the host's one per guest, the guest's one.
#include <QTimer>

#include "connector/conector.h"

using namespace zanfaro::irc;
namespace tunel = zanfaro::tunel;

namespace {

// The host starts its own client at the latest this long after "Vamos allá", whatever its
// tunnels say (each tunnel gives up on its own well before).
constexpr int kMsEsperaEnlaces = 75000;
// What a guest sees of the way found before the connector ends.
constexpr int kMsVerRuta = 1500;

}  // namespace

bool TConectorDialog::TunelDisponible() const {
    std::error_code ec;
    return !entorno_.programaTunel.empty() && std::filesystem::exists(entorno_.programaTunel, ec);
}

std::vector<std::string> TConectorDialog::ArgumentosTunel(
    const std::vector<std::string>& papel) const {
    std::vector<std::string> args = papel;
    args.insert(args.end(), {"--datos", entorno_.Datos().string()});
    return args;
}

void TConectorDialog::EmpezarEnlaces(const std::vector<int>& asientos,
                                     const char (*tabla)[kLargoNick]) {
    esperandoEnlaces_ = true;
    BotonInvitar->setEnabled(false);
    // The inviting dialog has closed: the lines of the tunnels come to this window again.
    MyIRC->ActivaMensajes(this);
    for (int k : asientos) {
        const std::string quien = tabla[k - 1];
        nombresEnlace_[k] = quien;
        EnlaceConector::Avisos avisos;
        avisos.haciaOtro = [this, k, quien](const std::string& linea) {
            MyIRC->PrivMsg(NickDe(quien).c_str(), TextoEnlace(k, linea).c_str());
        };
        avisos.listo = [this, quien](tunel::Ruta ruta, std::uint16_t) {
            Sistema(quien + ": " + tunel::TextoRuta(ruta) + ".");
            QTimer::singleShot(0, this, [this] { ComprobarEnlaces(); });
        };
        avisos.fallo = [this, quien](const std::string& motivo) {
            const std::string texto = quien + " no pudo conectar: " + motivo + ".";
            Sistema(texto);
            fallosEnlace_.push_back(texto);
            QTimer::singleShot(0, this, [this] { ComprobarEnlaces(); });
        };
        auto enlace = std::make_unique<EnlaceConector>(std::move(avisos));
        EnlaceConector* e = enlace.get();
        enlaces_[k] = std::move(enlace);
        Sistema("Preparando la conexión con " + quien + "...");
        e->Arrancar(entorno_.programaTunel,
                    ArgumentosTunel({"anfitrion", std::to_string(kPuertoPartida)}));
    }
    QTimer::singleShot(kMsEsperaEnlaces, this, [this] {
        for (auto& [k, e] : enlaces_) {
            if (!e->Resuelto()) fallosEnlace_.push_back(nombresEnlace_[k] + " no contestó.");
        }
        enlaces_.clear();
        ComprobarEnlaces();
    });
}

void TConectorDialog::ComprobarEnlaces() {
    if (!esperandoEnlaces_ || terminado_) return;
    for (const auto& [k, e] : enlaces_) {
        if (!e->Resuelto()) return;
    }
    esperandoEnlaces_ = false;
    if (!fallosEnlace_.empty()) {
        std::string texto;
        for (const std::string& f : fallosEnlace_) texto += f + "\n";
        texto += "La partida empieza sin ellos: el ordenador juega en su lugar.";
        entorno_.mensaje(this, texto, "Zanfaro 4", BotonesCaja::Ok);
    }
    // The tunnels that work go on without the connector; those that failed have ended.
    enlaces_.clear();
    entorno_.lanzar("zfr4cl", {"2"});
    Terminar(0);
}

void TConectorDialog::EnlaceRecibido() {
    const int k = MyIRC->parametros[0][0] - '0';
    const std::string linea = MyIRC->parametros[1];
    if (esperandoEnlaces_) {
        auto it = enlaces_.find(k);
        if (it != enlaces_.end() && EsNickDe(MyIRC->remitente, nombresEnlace_[k]))
            it->second->DelOtro(linea);
        return;
    }
    if (invitador[0] != '\0' && k == asientoPropio && EsNickDe(MyIRC->remitente, invitador))
        EnlaceInvitado(k, linea);
}

void TConectorDialog::EnlaceInvitado(int asiento, const std::string& linea) {
    if (!enlace_) {
        // Only the inviter's first signal starts the tunnel: anything else is no offer.
        const auto s = tunel::Lee(linea);
        if (!s || std::holds_alternative<tunel::Fallo>(*s) || !TunelDisponible()) return;
        const std::string anfitrion = invitador;
        EnlaceConector::Avisos avisos;
        avisos.haciaOtro = [this, asiento, anfitrion](const std::string& l) {
            MyIRC->PrivMsg(NickDe(anfitrion).c_str(), TextoEnlace(asiento, l).c_str());
        };
        avisos.listo = [this](tunel::Ruta ruta, std::uint16_t puerto) {
            Sistema(std::string(tunel::TextoRuta(ruta)) + ".");
            // The old client knows only port 1234; any other goes after the address.
            std::string destino = "127.0.0.1";
            if (puerto != kPuertoPartida) destino += ":" + std::to_string(puerto);
            entorno_.lanzar("zfr4cl", {"3", destino});
            MyIRC->DesactivaMensajes(this);
            QTimer::singleShot(kMsVerRuta, this, [this] { Terminar(0); });
        };
        avisos.fallo = [this, anfitrion](const std::string& motivo) {
            Sistema("No se pudo conectar con la partida de " + anfitrion + ": " + motivo + ".");
            invitador[0] = '\0';
            asientoPropio = 0;
            QTimer::singleShot(0, this, [this] { enlace_.reset(); });
        };
        enlace_ = std::make_unique<EnlaceConector>(std::move(avisos));
        Sistema("Conectando con la partida de " + anfitrion + "...");
        if (!enlace_->Arrancar(entorno_.programaTunel,
                               ArgumentosTunel({"invitado", std::to_string(kPuertoPartida)})))
            return;
    }
    enlace_->DelOtro(linea);
}
