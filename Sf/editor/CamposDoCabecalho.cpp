/*
 * Turns the values of the document header into other values: movement, competence, due and
 * accounting dates, the check of the fiscal key, the padded series, the consumer flag and the
 * agreement discount. The functions work only on their arguments and keep no state between calls.
 * Business days come from the caller as functions, so no calendar of holidays is consulted here.
 * Where a rule depends on an order, as in the accounting date, the first test that holds decides.
 */
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Numeros.h"

#include <cmath>

namespace sf {

QDateTime DataDoMovimento(const QDate &emissao, const QDateTime &servidor)
{
    if (emissao == servidor.date())
        return servidor;
    return QDateTime(emissao, QTime(0, 0));
}

QDate CompetenciaEmBranco(const Competencia &c, const QDate &emissao, const QDate &servidor, const DiaUtil &diaUtilAnterior)
{
    if (c.Livre || c.DiaLimite <= 0)
        return emissao;
    // With a closing day of 10, a server date of 11 March gives 11 March itself, while 10 March
    // still gives the last business day of February.
    if (servidor.day() > c.DiaLimite)
        return servidor;
    // Up to the closing day the month before is still open.
    return diaUtilAnterior(UltimoDiaDoMes(servidor.addMonths(-1)));
}

QDate AjustarDataDeCompetencia(bool livre, const QDate &competencia, const DiaUtil &diaUtilAnterior)
{
    return diaUtilAnterior(livre ? competencia : UltimoDiaDoMes(competencia));
}

int DiasDeDeslocamento(const QDate &aoEntrar, const QDate &aoSair)
{
    // Either date blank gives 0, so nothing shifts. The result is signed: from 10 March to 7 March
    // it is -3.
    if (!aoEntrar.isValid() || !aoSair.isValid())
        return 0;
    return int(aoEntrar.daysTo(aoSair));
}

QDate Vencimento(RegraDeVencimento regra, const QDate &data, int dia, const DiaUtil &anterior, const DiaUtil &proximo)
{
    // addMonths shortens the day when the next month lacks it, so 31 January stays within February
    // and does not spill into March.
    const QDate mes = data.addMonths(1);
    switch (regra) {
    case RegraDeVencimento::TributosFederais:
    case RegraDeVencimento::INSS:
        return anterior(QDate(mes.year(), mes.month(), 20));
    case RegraDeVencimento::ISS:
    case RegraDeVencimento::NoDia: {
        // The day is capped at the month's length: 31 becomes 30 in April, and 0 becomes 5.
        const int d = dia == 0 ? 5 : qMin(dia, mes.daysInMonth());
        return proximo(QDate(mes.year(), mes.month(), d));
    }
    }
    return data;
}

namespace {

using R = RegraDeVencimento;
// A data set may have several rows, but their type conditions do not overlap, so at most one row
// per data set applies to a document. Keep that when adding a type, or the same payable matches
// twice.
const VencimentoDaRetencao kVencimentos[] = {
    {"qryISS", R::ISS, 5, "DATAEMI", [](int t, bool, bool) { return t == 1 || t == 2 || t == 42; }},
    {"qryINSS", R::INSS, 0, "DATAEMI", [](int t, bool, bool) { return t == 5; }},
    {"qryINSSRPA", R::INSS, 0, "DATAEMI", [](int t, bool, bool) { return t == 5; }},
    {"qrySESTSENAT", R::INSS, 0, "DATAEMI", [](int t, bool, bool sest) { return t == 5 && sest; }},
    {"qryISS", R::NoDia, 5, "DATAEMI", [](int t, bool, bool) { return t == 5; }},
    {"qryIRRF", R::TributosFederais, 0, "DATAEMI", [](int t, bool, bool) { return t == 5 || t == 38; }},
    {"qryIRRF", R::TributosFederais, 0, "DATAEMI", [](int t, bool, bool) { return t == 4 || t == 47; }},
    {"qryINSS", R::INSS, 0, "DATAEMI", [](int t, bool, bool) { return t == 4 || t == 47; }},
    {"qryISS", R::ISS, 5, "DATAEMI", [](int t, bool iss, bool) { return (t == 4 || t == 47) && iss; }},
};

} // namespace

std::span<const VencimentoDaRetencao> VencimentosDasRetencoes() { return kVencimentos; }

QDate ObterDataContabil(const DatasContabeis &d)
{
    // A rule whose date is invalid is passed over for the next one. DATAEMI is the last resort and
    // is returned unchecked.
    const bool entrada = d.DataContabilProvEntrada.compare(QLatin1String("Ent"), Qt::CaseInsensitive) == 0;
    if (d.UsarDataDeCompetencia && d.ContabilizarPorCompetencia && d.DATACOMP.isValid())
        return d.DATACOMP;
    if (!d.Receber && entrada && d.DATENT.isValid())
        return d.DATENT;
    if (d.Tipo == 19 && entrada && d.DATSAI.isValid())
        return d.DATSAI;
    if (d.Tipo == 4 && d.DATENT.isValid())
        return d.DATENT;
    return d.DATAEMI;
}

int TamanhoDoCFOPNaData(const QDate &data) { return data < QDate(2003, 1, 1) ? 3 : 4; }

bool ChaveNFeValida(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    // isDigit also accepts digits of other scripts, hence the extra limit to ASCII.
    for (QChar c : chave)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // Weights run 2 to 9 from the right and start again at 2. A sum of 25 leaves 3, so the digit
    // is 8; remainders 0 and 1 both give 0.
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += chave.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    const int digito = resto < 2 ? 0 : 11 - resto;
    return chave.at(43).digitValue() == digito;
}

QString SerieDaChave(const QString &serie)
{
    // "1" becomes "001" and a blank becomes "000"; a longer series is kept whole.
    const QString s = serie.trimmed();
    return QString(qMax(0, 3 - int(s.size())), u'0') + s;
}

QString IndicadorDeConsumidorFinal(const QString &contribuinteICMS)
{
    return contribuinteICMS.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                              : QStringLiteral("1");
}

// The rate is a percentage: 250.00 at 10 gives 25.00.
double DescontoDoConvenio(double totalDosItens, double taxa) { return Arredondar(totalDosItens * taxa * 0.01, false); }

} // namespace sf
