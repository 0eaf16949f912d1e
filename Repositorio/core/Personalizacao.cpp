/*
 * Keeps the installation options in one process-wide record that is filled from an ini file on
 * first use. Each getter and single setter makes sure the file was read before it touches the
 * record, so no explicit start-up call is needed. CarregarPersonalizacao replaces the whole record
 * at any time, which also discards values set by hand.
 */
#include "Repositorio/core/Personalizacao.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <array>

namespace {
constexpr int kQuantidade = 38;

// The defaults are all off; `lidas` tells a record that was never loaded from one whose options
// are simply off.
struct Opcoes {
    bool lidas = false;
    std::array<bool, kQuantidade> ligada{};
    bool importacaoDiario = false;
    bool bhIssDigital = false;
    bool liberarPrimeiraNota = false;
    bool numerarRegistroDeEntrada = false;
};

// The static is created on the first call, so the options can be used from other static
// initialisers too.
Opcoes &opcoes()
{
    static Opcoes o;
    return o;
}

// Blanks around the word and its case are ignored, so " sim" is on; an empty or unknown word is
// off.
bool ligadaNoTexto(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    return v == u"S" || v == u"SIM" || v == u"TRUE" || v == u"YES" || v == u"Y" || v == u"1";
}
}

void CarregarPersonalizacao(const QString &arquivo)
{
    const QString caminho = arquivo.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini"))
        : arquivo;
    const settings::IniFile ini(caminho);
    // Filling a fresh record means an option absent from this file goes back to off instead of
    // keeping its earlier value.
    Opcoes novas;
    novas.lidas = true;
    // The number is padded to two digits: index 0 reads PersonalizacaoCliente01 and index 37 reads
    // PersonalizacaoCliente38.
    for (int i = 0; i < kQuantidade; ++i)
        novas.ligada[i] = ligadaNoTexto(ini.value(QStringLiteral("Personalizacao"),
                                                  QStringLiteral("PersonalizacaoCliente%1").arg(i + 1, 2, 10, QChar(u'0'))));
    novas.importacaoDiario = ligadaNoTexto(ini.value(QStringLiteral("Personalizacao"), QStringLiteral("MostrarImportacaoDiario")));
    novas.bhIssDigital = ligadaNoTexto(ini.value(QStringLiteral("Personalizacao"), QStringLiteral("UsarBHISSDigital")));
    novas.liberarPrimeiraNota = ligadaNoTexto(ini.value(QStringLiteral("Personalizacao"), QStringLiteral("LiberarPrimeiraNota")));
    novas.numerarRegistroDeEntrada =
        ligadaNoTexto(ini.value(QStringLiteral("Personalizacao"), QStringLiteral("NumerarRegistroDeEntrada")));
    opcoes() = novas;
}

bool UsarBHISSDigital()
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    return opcoes().bhIssDigital;
}

void DefinirUsarBHISSDigital(bool ligada)
{
    // Loading must come first; otherwise the next getter would read the file and overwrite the
    // value set here.
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    opcoes().bhIssDigital = ligada;
}

bool MostrarImportacaoDiario()
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    return opcoes().importacaoDiario;
}

void DefinirMostrarImportacaoDiario(bool ligada)
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    opcoes().importacaoDiario = ligada;
}

bool PersonalizacaoCliente(int numero)
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    // Options are numbered from 1. A number outside 1 to 38 is answered with false before the
    // array is indexed.
    return numero >= 1 && numero <= kQuantidade && opcoes().ligada[numero - 1];
}

bool LiberarPrimeiraNota()
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    return opcoes().liberarPrimeiraNota;
}

bool NumerarRegistroDeEntrada()
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    return opcoes().numerarRegistroDeEntrada;
}

void DefinirOpcoesDaNumeracao(bool liberarPrimeiraNota, bool numerarRegistroDeEntrada)
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    opcoes().liberarPrimeiraNota = liberarPrimeiraNota;
    opcoes().numerarRegistroDeEntrada = numerarRegistroDeEntrada;
}

void DefinirPersonalizacaoCliente(int numero, bool ligada)
{
    if (!opcoes().lidas)
        CarregarPersonalizacao();
    // A number out of range is ignored silently.
    if (numero >= 1 && numero <= kQuantidade)
        opcoes().ligada[numero - 1] = ligada;
}

void DesligarTodasAsPersonalizacoes()
{
    opcoes() = Opcoes{};
    // Marking the record as read keeps the next getter from loading the file and turning options
    // on again.
    opcoes().lidas = true;
}
