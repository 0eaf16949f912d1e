/*
 * Turns an event's values into the lines of its TX2 text, driven by constant tables with one row
 * per line. LinhasTx2 runs the header table and then the event's table through Escrever, which
 * drops lines whose condition fails and appends the value to the others. When Escrever meets a
 * line of another group it picks that group's rows and calls EscreverGrupo, which calls Escrever
 * again for each row, so groups nest by recursion. Rows are tied to their outer row by the entries
 * "#chave" and "#pai". TextoTx2 then encodes the lines, and ValorTx2 and PeriodoTx2 format amounts
 * and periods for the values.
 */
#include "Reinf/tx2/LayoutTx2.h"

#include "Repositorio/core/Texto.h"

#include <cmath>

namespace reinf {

namespace {

// The transmitter and the employer are filled from the same field, so a text is always sent in the
// taxpayer's own name. These lines have no group and no condition, so all four are written even
// when a value is empty.
const LinhaTx2 kCabecalho[] = {
    {"cpfcnpjtransmissor=", "cpfcnpjempregador"},
    {"cpfcnpjempregador=", "cpfcnpjempregador"},
    {"versaomanual=2.1.02"},
    {"ambiente=", "ambiente"},
};

// The taxpayer's lines from the contact on, the same in the three forms of the R-1000.
#define REINF_R1000_CONTATO_E_SOFTHOUSE                                                                                           \
    {" indEscrituracao_17=", "indEscrituracao"}, {" indDesoneracao_18=", "indDesoneracao"},                                    \
        {" indAcordoIsenMulta_19=", "indAcordoIsenMulta"}, {" indSitPJ_20=", "indSitPJ"}, {" nmCtt_22=", "nmCtt"},                \
        {" cpfCtt_23=", "cpfCtt"}, {" foneFixo_24=", "foneFixo"}, {" foneCel_25=", "foneCel"}, {" email_26=", "emailCtt"},      \
        {" ideEFR_34="}, {" cnpjEFR_35="}, {"INCLUIRSOFTHOUSE_27"}, {" cnpjSoftHouse_28=", "cnpjSoftHouse"},                     \
        {" nmRazao_29=", "nmRazao"}, {" nmCont_30=", "nmCont"}, {" telefone_31=", "telefone"}, {" email_32=", "emailSH"},        \
        {"SALVARSOFTHOUSE_27"}

const LinhaTx2 kR1000Inclusao[] = {
    {"INCLUIRR1000"},
    {" tpAmb_4=", "tpAmb"},
    {" procEmi_5=", "procEmi"},
    {" verProc_6=", "verProc"},
    {" tpInsc_8=", "tpInsc"},
    {" nrInsc_9=", "nrInsc"},
    {" iniValid_13=", "iniValidEnviado"},
    {" fimValid_14=", "fimValid"},
    {" classTrib_16=", "classTrib"},
    REINF_R1000_CONTATO_E_SOFTHOUSE,
    {"SALVARR1000"},
};

// The new validity lines at the end both hang on novaIniValid: without it neither is written. With
// it, iniValid_36 carries the value and fimValid_37 is written with nothing after the "=".
const LinhaTx2 kR1000Alteracao[] = {
    {"ALTERARR1000"},
    {" tpAmb_4=", "tpAmb"},
    {" procEmi_5=", "procEmi"},
    {" verProc_6=", "verProc"},
    {" tpInsc_8=", "tpInsc"},
    {" nrInsc_9=", "nrInsc"},
    {" iniValid_13=", "iniValidEnviado"},
    {" fimValid_14=", "fimValid"},
    {" classTrib_16=", "classTrib"},
    REINF_R1000_CONTATO_E_SOFTHOUSE,
    {" iniValid_36=", "novaIniValid", "novaIniValid"},
    {" fimValid_37=", nullptr, "novaIniValid"},
    {"SALVARR1000"},
};

// The removal opens with INCLUIRR1000 like an inclusion; what sets it apart are the fixed tpAmb 2,
// verProc RemoverContribuinte and classTrib 00. Those three have no source, so the event's own
// tpAmb, verProc and classTrib are ignored here.
const LinhaTx2 kR1000Exclusao[] = {
    {"INCLUIRR1000"},
    {" tpAmb_4=2"},
    {" procEmi_5=", "procEmi"},
    {" verProc_6=RemoverContribuinte"},
    {" tpInsc_8=", "tpInsc"},
    {" nrInsc_9=", "nrInsc"},
    {" iniValid_13=", "iniValidEnviado"},
    {" fimValid_14=", "fimValid"},
    {" classTrib_16=00"},
    REINF_R1000_CONTATO_E_SOFTHOUSE,
    {"SALVARR1000"},
};
#undef REINF_R1000_CONTATO_E_SOFTHOUSE

// The rectification and the identification of the establishment, the same in R-2010 and R-2020.
#define REINF_R20X0_IDENTIFICACAO                                                                                                 \
    {" indRetif_4=1", nullptr, "!nrRecibo"}, {" indRetif_4=2", nullptr, "nrRecibo"}, {" nrRecibo_5=", "nrRecibo", "nrRecibo"}, \
        {" perApur_6=", "perApurFormatada"}, {" tpAmb_7=", "tpAmb"}, {" procEmi_8=", "procEmi"}, {" verProc_9=", "verProc"},    \
        {" tpInsc_11=", "tpInsc"}, {" nrInsc_12=", "nrInsc"}, {" tpInscEstab_15=", "tpInsc"},                                    \
        {" nrInscEstab_16=", "cpfcnpjempregador"}

// Opens the note group but does not close it: the table using it must add the SALVARNFS_28 line
// with the same group name after the service lines, since the group's run reaches to its last
// line.
#define REINF_R20X0_NOTA(g)                                                                                                       \
    {" INCLUIRNFS_28", nullptr, nullptr, g}, {"  serie_29=", "serie", nullptr, g}, {"  numDocto_30=", "numDocto", nullptr, g},   \
        {"  dtEmissaoNF_31=", "dtEmissaoNF", nullptr, g}, {"  vlrBruto_32=", "vlrBruto", nullptr, g},                           \
        {"  obs_33=", nullptr, nullptr, g}

// The service lines lie between the first and last lines of the note, so they are written again
// inside each note. With notes keyed 1 and 2 and services whose "#pai" is 1, 1 and 2, the text has
// note 1 with two services, its SALVARNFS_28, then note 2 with one service and its own
// SALVARNFS_28.
const LinhaTx2 kR2010[] = {
    {"INCLUIRR2010"},
    REINF_R20X0_IDENTIFICACAO,
    {" indObra_17=", "indObra"},
    {" cnpjPrestador_19=", "cnpjPrestador"},
    {" vlrTotalBruto_20=", "vlrTotalBruto"},
    {" vlrTotalBaseRet_21=", "vlrTotalBaseRet"},
    {" vlrTotalRetPrinc_22=", "vlrTotalRetPrinc"},
    {" vlrTotalRetAdic_23=", "vlrTotalRetAdic"},
    {" vlrTotalNRetPrinc_24="},
    {" vlrTotalNRetAdic_25="},
    {" indCPRB_27=", "indCPRB"},
    REINF_R20X0_NOTA("nota"),
    {"  INCLUIRINFOTPSERV_34", nullptr, nullptr, "servico"},
    {"   tpServico_35=", "tpServico", nullptr, "servico"},
    {"   vlrBaseRet_40=", "vlrBaseRet", nullptr, "servico"},
    {"   vlrRetencao_41=", "vlrRetencao", nullptr, "servico"},
    {"   vlrRetSub_42=", nullptr, nullptr, "servico"},
    {"   vlrNRetPrinc_43=", nullptr, nullptr, "servico"},
    {"   vlrServicos15_44=", "vlrServicos15", nullptr, "servico"},
    {"   vlrServicos20_45=", "vlrServicos20", nullptr, "servico"},
    {"   vlrServicos25_46=", "vlrServicos25", nullptr, "servico"},
    {"   vlrAdicional_47=", "vlrAdicional", nullptr, "servico"},
    {"   vlrNRetAdic_48=", nullptr, nullptr, "servico"},
    {"  SALVARINFOTPSERV_34", nullptr, nullptr, "servico"},
    {" SALVARNFS_28", nullptr, nullptr, "nota"},
    {"SALVARR2010"},
};

// The three blanks after INCLUIRR2020 are part of the line and reach the text, as the writer trims
// nothing. Lines without a source, such as vlrTotalRetAdic_24, are still written, with nothing
// after the "=".
const LinhaTx2 kR2020[] = {
    {"INCLUIRR2020   "},
    REINF_R20X0_IDENTIFICACAO,
    {" tpInscTomador_18=", "tpInscTomador"},
    {" nrInscTomador_19=", "nrInscTomador"},
    {" indObra_20=", "indObra"},
    {" vlrTotalBruto_21=", "vlrTotalBruto"},
    {" vlrTotalBaseRet_22=", "vlrTotalBaseRet"},
    {" vlrTotalRetPrinc_23=", "vlrTotalRetPrinc"},
    {" vlrTotalRetAdic_24="},
    {" vlrTotalNRetPrinc_25="},
    {" vlrTotalNRetAdic_26="},
    REINF_R20X0_NOTA("nota"),
    {"  INCLUIRINFOTPSERV_34", nullptr, nullptr, "servico"},
    {"   tpServico_35=", "tpServico", nullptr, "servico"},
    {"   vlrBaseRet_40=", "vlrBaseRet", nullptr, "servico"},
    {"   vlrRetencao_41=", "vlrRetencao", nullptr, "servico"},
    {"   vlrRetSub_42=", nullptr, nullptr, "servico"},
    {"   vlrNRetPrinc_43=", nullptr, nullptr, "servico"},
    {"   vlrServicos15_44=", nullptr, nullptr, "servico"},
    {"   vlrServicos20_45=", nullptr, nullptr, "servico"},
    {"   vlrServicos25_46=", nullptr, nullptr, "servico"},
    {"   vlrAdicional_47=", nullptr, nullptr, "servico"},
    {"   vlrNRetAdic_48=", nullptr, nullptr, "servico"},
    {"  SALVARINFOTPSERV_34", nullptr, nullptr, "servico"},
    {" SALVARNFS_28", nullptr, nullptr, "nota"},
    {"SALVARR2020"},
};
#undef REINF_R20X0_IDENTIFICACAO
#undef REINF_R20X0_NOTA

// Shared by R-2099 and R-2098 only; the closing of the series 4000 numbers the same fields
// differently and has its own macro.
#define REINF_FECHAMENTO_IDENTIFICACAO                                                                                            \
    {" perApur_4=", "perApur"}, {" tpAmb_5=", "tpAmb"}, {" procEmi_6=", "procEmi"}, {" verProc_7=", "verProc"},                  \
        {" tpInsc_9=", "tpInsc"}, {" nrInsc_10=", "nrInsc"}

// Only evtServTm and evtServPr come from the event's values; the other event indicators are fixed
// at N.
const LinhaTx2 kR2099[] = {
    {"INCLUIRR2099"},
    REINF_FECHAMENTO_IDENTIFICACAO,
    {" nmResp_12=", "nmResp"},
    {" cpfResp_13=", "cpfResp"},
    {" telefone_14=", "foneResp"},
    {" email_15=", "emailResp"},
    {" evtServTm_17=", "evtServTm"},
    {" evtServPr_18=", "evtServPr"},
    {" evtAssDespRec_19=N"},
    {" evtAssDespRep_20=N"},
    {" evtComProd_21=N"},
    {" evtCPRB_22=N"},
    {" evtAquis_25=N"},
    {"SALVARR2099"},
};

const LinhaTx2 kR2098[] = {
    {"INCLUIRR2098"},
    REINF_FECHAMENTO_IDENTIFICACAO,
    {"SALVARR2098"},
};
#undef REINF_FECHAMENTO_IDENTIFICACAO

// The payment group opens with one blank like the nature group, and the nature group closes with
// none: the service's layout has them so.
const LinhaTx2 kR4020[] = {
    {"INCLUIRR4020"},
    {" indRetif_3=1", nullptr, "!nrRecibo"},
    {" indRetif_3=2", nullptr, "nrRecibo"},
    {" nrRecibo_4=", "nrRecibo", "nrRecibo"},
    {" perApur_5=", "perApurFormatada"},
    {" tpAmb_6=", "tpAmb"},
    {" procEmi_7=", "procEmi"},
    {" verProc_8=", "verProc"},
    {" tpInsc_9=", "tpInsc"},
    {" nrInsc_10=", "nrInsc"},
    {" tpInscEstab_12=", "tpInsc"},
    {" nrInscEstab_13=", "cpfcnpjempregador"},
    {" cnpjBenef_14=", "cnpjBenef"},
    {" isenImun_16="},
    {" ideEvtAdic_71="},
    {" INCLUIRIDEPGTO_100", nullptr, nullptr, "natureza"},
    {" natRend_17=", "natRend", nullptr, "natureza"},
    {" INCLUIRINFOPGTO_150", nullptr, nullptr, "pagamento"},
    {"  dtFG_19=", "dtFG", nullptr, "pagamento"},
    {"  vlrBruto_20=", "vlrBruto", nullptr, "pagamento"},
    {"  vlrBaseIR_26=", "vlrBaseIR", "vlrBaseIR", "pagamento"},
    {"  vlrIR_27=", "vlrIR", "vlrBaseIR", "pagamento"},
    {"  vlrBaseAgreg_28=", "vlrBaseAgreg", "vlrBaseAgreg", "pagamento"},
    {"  vlrAgreg_29=", "vlrAgreg", "vlrBaseAgreg", "pagamento"},
    {"  vlrBaseCSLL_30=", "vlrBaseCSLL", "vlrBaseCSLL", "pagamento"},
    {"  vlrCSLL_31=", "vlrCSLL", "vlrBaseCSLL", "pagamento"},
    {"  vlrBaseCofins_32=", "vlrBaseCofins", "vlrBaseCofins", "pagamento"},
    {"  vlrCofins_33=", "vlrCofins", "vlrBaseCofins", "pagamento"},
    {"  vlrBasePP_34=", "vlrBasePP", "vlrBasePP", "pagamento"},
    {"  vlrPP_35=", "vlrPP", "vlrBasePP", "pagamento"},
    {" SALVARINFOPGTO_150", nullptr, nullptr, "pagamento"},
    {"SALVARIDEPGTO_100", nullptr, nullptr, "natureza"},
    {"SALVARR4020"},
};

// The closing and the reopening of the series 4000 differ only in their indicator.
#define REINF_R4099(indicador)                                                                                                    \
    {"INCLUIRR4099"}, {" perApur_3=", "perApur"}, {" tpAmb_4=", "tpAmb"}, {" procEmi_5=", "procEmi"}, {" verProc_6=", "verProc"}, \
        {" tpInsc_7=", "tpInsc"}, {" nrInsc_8=", "nrInsc"}, {" nmResp_9=", "nmResp"}, {" cpfResp_10=", "cpfResp"},               \
        {" telefone_11=", "foneResp"}, {" email_12=", "emailResp"}, {" fechRet_13=" indicador}, {"SALVARR4099"}

// The argument must be a string literal, because it is joined to the text before it at compile
// time: " fechRet_13=" and "0" become the single line " fechRet_13=0".
const LinhaTx2 kR4099Fecha[] = {REINF_R4099("0")};
const LinhaTx2 kR4099Reabre[] = {REINF_R4099("1")};
#undef REINF_R4099

// Evento is the key of this table. Nome is not unique, as the inclusion and the alteration of
// R-1000 are both "R1000". The first entry is also what Layout returns when nothing matches, so
// its place matters.
const LayoutTx2 kLayouts[] = {
    {EventoTx2::R1000Inclusao, "R1000", kR1000Inclusao},
    {EventoTx2::R1000Alteracao, "R1000", kR1000Alteracao},
    {EventoTx2::R1000Exclusao, "exclusaoR1000", kR1000Exclusao},
    {EventoTx2::R2010, "R2010", kR2010},
    {EventoTx2::R2020, "R2020", kR2020},
    {EventoTx2::R2098, "R2098", kR2098},
    {EventoTx2::R2099, "R2099", kR2099},
    {EventoTx2::R4020, "R4020", kR4020},
    {EventoTx2::R4099Fecha, "R4099Fecha", kR4099Fecha},
    {EventoTx2::R4099Reabre, "R4099Reabre", kR4099Reabre},
};

// Tells whether a line is written. "nrRecibo" and "!nrRecibo" are opposites, so an event with a
// receipt gets indRetif 2 and the nrRecibo line, and one without gets indRetif 1 alone.
bool Atende(const char *condicao, const LinhaDeValores &linha, const LinhaDeValores &campos)
{
    if (!condicao)
        return true;
    const bool negada = *condicao == '!';
    const QString nome = QString::fromLatin1(negada ? condicao + 1 : condicao);
    // The row is asked first and the event's fields only when the row lacks the name. A name
    // present in the row with an empty value counts as having none, even if the event has one; so
    // a payment with an empty vlrBaseIR loses both its vlrBaseIR and vlrIR lines.
    const bool tem = !linha.value(nome, campos.value(nome)).isEmpty();
    return negada ? !tem : tem;
}

void Escrever(std::span<const LinhaTx2> linhas, const ValoresTx2 &v, const LinhaDeValores &linha, const QString &grupoAtual,
              QStringList &saida);

// Writes the run of lines of `grupo` that begins at `inicio` once per row, and returns where it ends.
std::size_t EscreverGrupo(std::span<const LinhaTx2> linhas, std::size_t inicio, const ValoresTx2 &v, QStringList &saida)
{
    const char *grupo = linhas[inicio].Grupo;
    // The end is the last line of the group anywhere in the span, not the first line of another
    // group. In R-4020 the "natureza" run therefore goes from INCLUIRIDEPGTO_100 to
    // SALVARIDEPGTO_100 with the payments inside. A layout must keep each group in one stretch, or
    // whatever lies between two stretches would be repeated too.
    std::size_t fim = inicio;
    // the run closes at the last line of the group; an inner group lies inside it
    for (std::size_t i = inicio; i < linhas.size(); ++i)
        if (linhas[i].Grupo && qstrcmp(linhas[i].Grupo, grupo) == 0)
            fim = i + 1;
    const QString nome = QString::fromLatin1(grupo);
    // Passing the group's own name as the current group makes Escrever write these lines instead
    // of opening the group again, which would recurse without end. A group without rows writes
    // nothing, yet its end is still returned so that the caller skips its lines.
    for (const LinhaDeValores &linha : v.Grupos.value(nome))
        Escrever(linhas.subspan(inicio, fim - inicio), v, linha, nome, saida);
    return fim;
}

// Writes a span for one row. The row is empty at the top level, where values come from the event's
// fields; inside a group the row's values come first.
void Escrever(std::span<const LinhaTx2> linhas, const ValoresTx2 &v, const LinhaDeValores &linha, const QString &grupoAtual,
              QStringList &saida)
{
    for (std::size_t i = 0; i < linhas.size();) {
        const LinhaTx2 &l = linhas[i];
        if (l.Grupo && QString::fromLatin1(l.Grupo) != grupoAtual) {
            // an inner group's rows are those of the outer row that carry its key
            ValoresTx2 interno = v;
            const QString nome = QString::fromLatin1(l.Grupo);
            QList<LinhaDeValores> filhas;
            // At the top level the row has no "#chave", so only rows without a "#pai" match. In
            // inner groups the whole event's rows are searched, so the "#chave" values of the
            // outer group must not repeat: two notes sharing a key would both get the same
            // services.
            for (const LinhaDeValores &f : v.Grupos.value(nome))
                if (f.value(QStringLiteral("#pai")) == linha.value(QStringLiteral("#chave")))
                    filhas << f;
            // Only the copy is narrowed, so the next outer row still finds the full list in v.
            // Other groups stay whole in the copy and are filtered in turn when their own lines
            // are reached.
            interno.Grupos[nome] = filhas;
            // Moves past the whole run, which has already been written for all its rows.
            i = EscreverGrupo(linhas, i, interno, saida);
            continue;
        }
        // A failed condition drops the entire line; a missing value only leaves it blank after the
        // "=".
        if (Atende(l.Condicao, linha, v.Campos)) {
            QString texto = QString::fromLatin1(l.Texto);
            if (l.Fonte) {
                const QString nome = QString::fromLatin1(l.Fonte);
                // The test is for the name being in the row, not for it having a value, so an
                // empty entry in the row hides the event's field. This is the same precedence
                // Atende follows.
                texto += linha.contains(nome) ? linha.value(nome) : v.Campos.value(nome);
            }
            saida << texto;
        }
        ++i;
    }
}

}

// Must match the "versaomanual=" line of kCabecalho, which holds the number as its own literal;
// the batch query sends this one, so change both together.
QString VersaoDoManual() { return QStringLiteral("2.1.02"); }

std::span<const LinhaTx2> CabecalhoTx2() { return kCabecalho; }

std::span<const LayoutTx2> Layouts() { return kLayouts; }

// Each value of EventoTx2 has an entry, so the fallback to the R-1000 inclusion is reached only by
// a value added to the enum without one in kLayouts.
const LayoutTx2 &Layout(EventoTx2 evento)
{
    for (const LayoutTx2 &l : kLayouts)
        if (l.Evento == evento)
            return l;
    return kLayouts[0];
}

// The header and the event go through the same writer with the same values, so fields such as
// cpfcnpjempregador serve both.
QStringList LinhasTx2(const LayoutTx2 &layout, const ValoresTx2 &valores)
{
    QStringList saida;
    Escrever(kCabecalho, valores, {}, QString(), saida);
    Escrever(layout.Linhas, valores, {}, QString(), saida);
    return saida;
}

// An empty list gives a null array, not an empty text with a line end.
QByteArray TextoTx2(const QStringList &linhas)
{
    QByteArray texto;
    for (const QString &l : linhas)
        texto += TextoParaAnsi(l) + "\r\n";
    return texto;
}

QString ValorTx2(double valor)
{
    // as a decimal(13,2): half away from zero, and never "-0,00"
    double centavos = std::round(valor * 100.0 + (valor < 0 ? -1e-7 : 1e-7));
    // Rounding -0.001 gives negative zero, which compares equal to zero and is replaced here by
    // the plain one.
    if (centavos == 0)
        centavos = 0;
    // QString::number ignores the locale and puts in no grouping, so the point is the only mark to
    // change: 1234.5 becomes "1234,50".
    return QString::number(centavos / 100.0, 'f', 2).replace(u'.', u',');
}

// Pads with zeros, so 2024 and 3 give "2024-03". The month is not checked: 13 would give
// "2024-13".
QString PeriodoTx2(int ano, int mes) { return QStringLiteral("%1-%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')); }

}
