/*
 * Answers questions about a note's record from fixed tables: what a stored status or contingency
 * mark means, which statuses a step may start from, what a step's file is called and which desk
 * commands a row enables. The functions keep no state between calls; they scan a table from the
 * top and return the first match, so changing a rule mostly means editing a row. Unknown input
 * yields a default or an empty text for stored values, and an exception for a step, file or
 * control absent from its table. RegraDeHabilitacao builds on StatusComoInteiro and
 * GeradaEmContingencia, and its result is read by name through ControlesDaRegra.
 */
#include "nfe/nota/LoteEnvioNFE.h"

#include <QDir>

#include <stdexcept>

namespace nfe {

namespace {

// The texts carry accents, so they are read with fromUtf8, while the values are compared as
// Latin-1.
const SituacaoDaNota kSituacoes[] = {
    {"0", "Não Gerado"}, {"1", "Gerado"},     {"2", "Assinado"},  {"3", "Validado"},
    {"4", "Em processamento"}, {"5", "Autorizado"}, {"6", "Cancelado"}, {"7", "Denegado"},
    {"9", "Erro no processamento"},
};

const MarcaDeContingencia kMarcas[] = {
    {"1", "N"}, {"2", "S"}, {"3", "3"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"9", "9"},
};

// One row per step. The lists take commas without blanks, because StatusDeOrigem splits them and
// does not trim the pieces.
const TransicaoDaNota kTransicoes[] = {
    {PassoDaNota::Geracao, "0,1,2,3,9", "1"},
    {PassoDaNota::GeracaoEmContingencia, "0,1,2,3,9", "1"},
    {PassoDaNota::Assinatura, "1", "2"},
    {PassoDaNota::Validacao, "2,3", "3"},
    {PassoDaNota::Envio, "1,3", "5,7,9"},
    {PassoDaNota::BuscaDoResultado, "0,1,2,3,4,5", "4,5,7,9"},
    {PassoDaNota::Consulta, "4,5,6,7", "5"},
    {PassoDaNota::Cancelamento, "5", "6"},
    {PassoDaNota::CartaDeCorrecao, "5", "5"},
};

// Each file kind needs a row for both models, or RegraDoArquivo throws. A rebuilt file shares
// folder and suffix with the authorized one for the NF-e, so the same key gives the same name; for
// the NFC-e the suffixes differ.
const RegraDeArquivo kArquivos[] = {
    {ArquivoDaNota::Geracao, false, "DiretórioNãoAssinadas20", true, "-nfe.xml"},
    {ArquivoDaNota::Geracao, true, "DiretórioNãoAssinadosNFCe", true, "-nfce.xml"},
    {ArquivoDaNota::Assinatura, false, "DiretórioAssinadas20", false, "-env-lot.xml"},
    {ArquivoDaNota::Assinatura, true, "DiretórioAssinadosNFCe", false, "-env-nfc-lot.xml"},
    {ArquivoDaNota::Autorizacao, false, "DiretórioAutorizadas20", false, "-procNFe.xml"},
    {ArquivoDaNota::Autorizacao, true, "DiretórioAutorizadosNFCe", false, "-procNFCe.xml"},
    {ArquivoDaNota::ProcNFeRefeito, false, "DiretórioAutorizadas20", false, "-procNFe.xml"},
    {ArquivoDaNota::ProcNFeRefeito, true, "DiretórioAutorizadosNFCe", false, "-procNFe.xml"},
    {ArquivoDaNota::Cancelamento, false, "DiretórioAutorizadas20", false, "-procCancNFe.xml"},
    {ArquivoDaNota::Cancelamento, true, "DiretórioAutorizadosNFCe", false, "-procCancNFCe.xml"},
    {ArquivoDaNota::CartaDeCorrecao, false, "DiretórioAutorizadas20", false, "-procEventoNFe.xml"},
    {ArquivoDaNota::CartaDeCorrecao, true, "DiretórioAutorizadosNFCe", false, "-procEventoNFCe.xml"},
};

// These values index the list that RegraDeHabilitacao fills, and ControlesDaRegra gives the names
// by the same positions. A control added here must be added there at the same place, before
// kQuantidadeDeControles, which sizes the list.
enum Controle {
    cbxRegistro, btnGerar, btnContigencia, btnEnviar, btnBuscaResultado, btnConsultarNFe, btnDanfe, btnGerarCCe, btnCancelar,
    btnAssinar, btnValidar, lblConferirDANFE, lblConferirDANFENFCe, lblEmailXML, lblMontarProcNFe, lblAjusteDuplicidade,
    lblImprimirCCe, kQuantidadeDeControles
};

} // namespace

std::span<const SituacaoDaNota> SituacoesDaNota()
{
    return kSituacoes;
}

// Null, empty or blank counts as "0". A value outside the table, such as "8", gives an empty text.
QString TextoDaSituacao(const QString &statusInterno)
{
    const QString s = statusInterno.trimmed().isEmpty() ? QStringLiteral("0") : statusInterno.trimmed();
    for (const SituacaoDaNota &x : kSituacoes)
        if (s == QLatin1String(x.Valor))
            return QString::fromUtf8(x.Texto);
    return {};
}

int StatusComoInteiro(const QVariant &statusInterno)
{
    bool ok = false;
    const int s = statusInterno.toString().trimmed().toInt(&ok);
    return ok ? s : 0;
}

std::span<const MarcaDeContingencia> MarcasDeContingencia()
{
    return kMarcas;
}

QString MarcaDoTipoDeEmissao(const QString &tipoEmissao)
{
    for (const MarcaDeContingencia &m : kMarcas)
        if (tipoEmissao == QLatin1String(m.TipoEmissao))
            return QString::fromLatin1(m.Marca);
    return QStringLiteral("N");
}

// Turns the stored "S" back into its emission type, so type "2" is stored as "S" and listed as
// "2". An empty mark that is not null passes unchanged, and GeradaEmContingencia takes it as no
// contingency.
QString MarcaListada(const QVariant &marca)
{
    if (marca.isNull())
        return QStringLiteral("N");
    const QString m = marca.toString();
    return m == u"S" ? QStringLiteral("2") : m;
}

bool GeradaEmContingencia(const QString &marcaListada)
{
    const QString m = marcaListada.trimmed();
    return !m.isEmpty() && m != u"N";
}

std::span<const TransicaoDaNota> TransicoesDaNota()
{
    return kTransicoes;
}

// Quotes each status for the SQL list: Validacao holds "2,3" and gives "'2','3'".
QString StatusDeOrigem(PassoDaNota passo)
{
    for (const TransicaoDaNota &t : kTransicoes)
        if (t.Passo == passo) {
            QStringList l;
            for (const QString &s : QString::fromLatin1(t.De).split(u','))
                l << u'\'' + s + u'\'';
            return l.join(u',');
        }
    throw std::logic_error("passo sem transição");
}

std::span<const RegraDeArquivo> RegrasDeArquivo()
{
    return kArquivos;
}

// The reference points into the static table, so it stays valid for the whole program.
const RegraDeArquivo &RegraDoArquivo(ArquivoDaNota arquivo, bool nfce)
{
    for (const RegraDeArquivo &r : kArquivos)
        if (r.Arquivo == arquivo && r.NFCe == nfce)
            return r;
    throw std::logic_error("arquivo sem regra");
}

// The sequence counts only for a correction letter: folder "/notas", key K and sequence 2 give
// "/notas/CCe#2_K-procEventoNFe.xml" where the separator is a slash. The key is used at the length
// given; choosing between 43 and 44 characters by Chave43 is left to the caller.
QString NomeDoArquivo(ArquivoDaNota arquivo, bool nfce, const QString &pasta, const QString &chave, int sequenciaDaCarta)
{
    const RegraDeArquivo &r = RegraDoArquivo(arquivo, nfce);
    QString nome = chave.trimmed();
    if (arquivo == ArquivoDaNota::CartaDeCorrecao)
        nome = QStringLiteral("CCe#%1_").arg(sequenciaDaCarta) + nome;
    // the platform's separator between folder and name, none when the folder ends with one
    const bool comSeparador = pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\');
    return pasta + (comSeparador ? QString() : QString(QDir::separator())) + nome + QString::fromLatin1(r.Sufixo);
}

// Pads with zeros on the left, so 1234 becomes "000000000001234". The width is a minimum: a longer
// key is not cut.
QString LoteDoRegistro(qint64 idDadosNfe)
{
    return QStringLiteral("%1").arg(idDadosNfe, 15, 10, QLatin1Char('0'));
}

const QStringList &ControlesDaRegra()
{
    static const QStringList c{
        QStringLiteral("cbxRegistro"),       QStringLiteral("btnGerar"),         QStringLiteral("btnContigencia"),
        QStringLiteral("btnEnviar"),         QStringLiteral("btnBuscaResultado"), QStringLiteral("btnConsultarNFe"),
        QStringLiteral("btnDanfe"),          QStringLiteral("btnGerarCCe"),      QStringLiteral("btnCancelar"),
        QStringLiteral("btnAssinar"),        QStringLiteral("btnValidar"),       QStringLiteral("lblConferirDANFE"),
        QStringLiteral("lblConferirDANFENFCe"), QStringLiteral("lblEmailXML"),   QStringLiteral("lblMontarProcNFe"),
        QStringLiteral("lblAjusteDuplicidade"), QStringLiteral("lblImprimirCCe"),
    };
    return c;
}

// Habilitado must hold one entry per name, as RegraDeHabilitacao builds it; an unknown name throws
// out_of_range.
bool EstadoDosControles::Valor(const QString &controle) const
{
    const qsizetype i = ControlesDaRegra().indexOf(controle);
    if (i < 0)
        throw std::out_of_range(controle.toStdString());
    return Habilitado.at(i);
}

// Starts with every control off, then lets the status choose a group and later lines override
// earlier ones, so the order of the assignments matters.
EstadoDosControles RegraDeHabilitacao(const LinhaDoBalcao &linha, bool numerarNotas, bool nfce)
{
    QList<bool> h(kQuantidadeDeControles, false);
    const auto ligar = [&h](std::initializer_list<Controle> cs, bool v) {
        for (Controle c : cs)
            h[c] = v;
    };
    const int s = StatusComoInteiro(linha.StatusInterno);
    const QString cont = linha.Contigencia.trimmed();
    h[cbxRegistro] = linha.NUMDOC < 1;
    ligar({lblAjusteDuplicidade, lblMontarProcNFe, lblEmailXML}, false);
    // Notes not yet sent, plus those that ended in error. A missing or non-numeric status arrives
    // as 0 and lands here too.
    if (s < 4 || s == 9) {
        ligar({btnBuscaResultado, btnConsultarNFe, btnCancelar, btnGerarCCe, lblImprimirCCe}, false);
        h[btnDanfe] = cont == u"9";
        h[lblConferirDANFE] = linha.NUMINT >= 1 && !nfce;
        h[lblConferirDANFENFCe] = linha.NUMINT >= 1 && nfce;
        // A note already generated in contingency can be generated again only the same way.
        if (GeradaEmContingencia(cont)) {
            h[btnGerar] = false;
            h[btnContigencia] = true;
        } else {
            // Without automatic numbering, a row whose NUMDOC is 0 has no number to generate with,
            // so both commands stay off.
            const bool pode = numerarNotas || linha.NUMDOC != 0;
            ligar({btnGerar, btnContigencia}, pode);
        }
        // A rejected note (9) is generated again before anything else: the three stay off
        // rather than keep what the previous row left.
        ligar({btnAssinar, btnValidar, btnEnviar}, false);
        if (s == 1) {
            // Runs after the mark "9" was tested above, so at status 1 the marks "2", "5" and "9"
            // all enable btnDanfe.
            ligar({btnAssinar, btnEnviar}, true);
            if (cont == u"2" || cont == u"5")
                h[btnDanfe] = true;
        } else if (s == 2) {
            h[btnValidar] = true;
        } else if (s == 3) {
            ligar({btnValidar, btnEnviar}, true);
            h[lblImprimirCCe] = linha.CCeNumeroCorrecao > 0;
        }
    } else {
        ligar({btnGerar, btnContigencia, btnValidar, btnAssinar, btnEnviar, btnCancelar, btnGerarCCe, lblImprimirCCe, lblMontarProcNFe, btnDanfe,
               lblConferirDANFE, lblConferirDANFENFCe},
              false);
        // Status 4 keeps just these two. Status 5 then drops the result search, and 6 and 7 drop
        // it as well, leaving the query.
        ligar({btnBuscaResultado, btnConsultarNFe}, true);
        if (s == 5) {
            ligar({btnCancelar, btnDanfe, btnGerarCCe, lblEmailXML, lblMontarProcNFe}, true);
            h[btnBuscaResultado] = false;
            h[lblImprimirCCe] = linha.CCeNumeroCorrecao > 0;
        } else if (s == 6 || s == 7) {
            ligar({btnBuscaResultado, lblEmailXML}, false);
        }
    }
    return EstadoDosControles{h};
}

} // namespace nfe
