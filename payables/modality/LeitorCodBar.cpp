/*
 * Turns the station's stored reader parameters into serial port settings, and picks the form entry
 * that receives a read code. The two functions are independent and keep no state: the first edits
 * its own copy of the current settings and returns it, the second only reads a constant table.
 */
#include "payables/modality/LeitorCodBar.h"

#include <algorithm>

namespace modalidade {

sys::SerialSettings configuraLeitor(sys::SerialSettings s, const ParametroLeitor& p)
{
    // Unlike the speed, the port is replaced unconditionally, so a null column leaves it empty.
    s.port = p.porta.toString();
    const int velocidade = p.bitsSegundos.toInt();
    constexpr int kVelocidades[] = { 2400, 4800, 9600, 14400, 19200, 38400 };
    // A null or non-numeric column converts to 0, which is not in the list, so the current speed
    // stays; 57600 is likewise ignored.
    if (std::ranges::find(kVelocidades, velocidade) != std::end(kVelocidades))
        s.baudRate = velocidade;
    const int dados = p.bitsDados.toInt();
    if (dados >= 5 && dados <= 8)
        s.dataBits = dados;
    const double parada = p.bitsParada.toDouble();
    // Both 1 and 1.5 are exact in a double, so equality works. Every other value, a null column's
    // 0 included, becomes two stop bits.
    s.stopBits = parada == 1 ? sys::StopBits::One
        : parada == 1.5      ? sys::StopBits::OneAndHalf
                             : sys::StopBits::Two;
    const QString paridade = p.paridade.toString();
    // The stored Portuguese word is matched exactly, accent included; any other text ends as Space
    // parity.
    s.parity = paridade == u"Nenhum" ? sys::Parity::None
        : paridade == u"Par"         ? sys::Parity::Even
        : paridade == u"Ímpar"       ? sys::Parity::Odd
        : paridade == u"Marca"       ? sys::Parity::Mark
                                     : sys::Parity::Space;
    const QString fluxo = p.controleFluxo.toString();
    if (fluxo == u"Nenhum")
        s.flowControl = sys::FlowControl::None;
    else if (fluxo == u"Hardware")
        s.flowControl = sys::FlowControl::Hardware;
    else if (fluxo == u"Software")
        s.flowControl = sys::FlowControl::Software;
    return s;
}

namespace {

struct Entrada {
    int banco;
    const char* contasTributos; // payment kind "11": bills and taxes with a bar code
    const char* outros;
};

// The first name repeats the entrada of kContas and the second that of kColetas, so renaming a
// control means changing both places. Banks without a separate bill and tax entry repeat one name.
constexpr Entrada kEntradas[] = {
    { 1, "edtCodBarBB", "edtCodBarBB" },
    { 33, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander" },
    { 41, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT" },
    { 341, "edtCodBarItau", "edtCodBarItau" },
    { 356, "edtCodBarReal", "edtCodBarReal" },
    { 399, "edtCodBarHSBC", "edtCodBarHSBC" },
    { 409, "edtCodBarUnb", "edtCodBarUnb" },
    { 422, "edtSafraCodBarraTT", "edtSafraCodBarraTT" },
    { 637, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT" },
    { 745, "edtCodBarCtb", "edtCodBarCtb" },
    { 748, "EdtCodBarraSicrediCtaTriComCodigoBarra", "Edt_CodBarraSicredi" },
    { 756, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob" },
};

} // namespace

const char* entradaDoLeitor(int banco, const QString& leiautePagfor, const QString& tipo)
{
    const bool contasTributos = tipo == u"11";
    // Bank 237 is settled before the table because its entry also depends on the layout: PAGFOR
    // has a single entry for every kind, CNAB 240 has one for kind "11" and one for the rest.
    if (banco == 237) {
        if (leiautePagfor != u"CNAB 240")
            return "ed_Codigo_Barra";
        return contasTributos ? "edtCodBarraBradescoCtaTriComCodigoBarra" : "edtCodBarBradesco";
    }
    for (const Entrada& e : kEntradas)
        if (e.banco == banco)
            return contasTributos ? e.contasTributos : e.outros;
    return nullptr;
}

} // namespace modalidade
