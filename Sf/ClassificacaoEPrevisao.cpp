/*
 * Decides from a document's type and the parameters whether it is classified by category and
 * whether it works with forecasts. It also shows the editor's forecast controls, describes a
 * forecast in one line of text and adds up the category values.
 */
#include "Sf/ClassificacaoEPrevisao.h"

#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/LeituraDoDocumento_p.h"
#include "Sf/TiposDeDocumento.h"

#include <QLabel>
#include <QCheckBox>
#include <QLocale>

namespace sf {

bool ClassificacaoPorCategoriaConfigurada(int tipo, bool usarCCVincCat)
{
    // Types 36 and 35 have a fixed answer; usarCCVincCat counts only for the others.
    if (tipo == 36)
        return true;
    if (tipo == 35)
        return false;
    return usarCCVincCat;
}

bool PrevisaoAtivaDoTipo(int tipo, bool receber, const QString &usarPrevisao)
{
    static constexpr ConjuntoDeTipos comPrevisao{0, 1, 4, 5, 7, 8, 9, 14, 38, 39, 40, 42, 47};
    if (!comPrevisao.Contem(tipo))
        return false;
    const QString u = usarPrevisao.trimmed().toUpper();
    // S enables both sides, P only paying and R only receiving: type 4 with " p " gives true when
    // receber is false, otherwise false. A blank parameter gives false.
    return u == u"S" || (u == u"P" && !receber) || (u == u"R" && receber);
}

void ConfigurarPrevisao(TEdicaoDocFinanceiro &e)
{
    if (!PrevisaoAtivaDoTipo(e.TipoDocumento(), e.Receber(), leitura::Parametro("UsarPrevisão")))
        return;
    e.lblNumint->setText(QString::fromUtf8("Nºi."));
    e.lblRealizar->setVisible(true);
    e.cbxBaixarPrevisoes->setVisible(true);
}

QString InfoPrevisao(int numprev, const QString &historico, double valor, const QDate &vencimento)
{
    if (numprev < 1)
        return {};
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Number 12, "Aluguel", 1500.5 and an invalid date give "Aluguel R$ 1.500,50  nº12", the
    // missing date leaving two blanks.
    return QStringLiteral("%1 %2 %3 nº%4")
        .arg(historico, brasil.toCurrencyString(valor, QStringLiteral("R$"), 2).trimmed(),
             vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString())
        .arg(numprev);
}

QString InfoPrevisaoDoDocumento(const TEdicaoDocFinanceiro &e, int numprev)
{
    if (numprev < 1)
        return {};
    const auto d = leitura::Consulta(QStringLiteral("select DATAVENC, HISTORICO, VALOR from %1 where NUMINT = :N")
                                         .arg(e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG")),
                                     {numprev});
    // A number without a row still yields a text, with value zero and no date, so the forecast
    // number stays visible.
    if (d->isEmpty())
        return InfoPrevisao(numprev, QString(), 0, QDate());
    // The positions follow the select list (0 DATAVENC, 1 HISTORICO, 2 VALOR), so both must change
    // together.
    return InfoPrevisao(numprev, d->field(1).asString(), d->field(2).asFloat(), d->field(0).asDateTime().date());
}

double SomarCategorias(db::Dataset &categorias)
{
    double soma = 0;
    leitura::ParaCadaLinha(categorias, [&soma](db::Dataset &d) { soma += d.fieldByName(QStringLiteral("VALOR")).asFloat(); });
    return soma;
}

} // namespace sf
