/*
 * Drives the options window of a tyre report built on one statement. The constructor opens that
 * statement without rows so the filter knows its fields, AplicarFiltroNaQueryPrincipal writes the
 * operator's condition into the data form's query, and PassarParametros binds the values kept in
 * valoresDoFiltro_. The filter step has to come before the binding step, because the parameters
 * exist only once the condition is in the statement.
 */
#include "fleet/pneus/relatorios/RelatorioDeConsultaDePneus.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

// ConsultaDaTela is still pure virtual while this constructor runs, so nothing called from here
// may reach it.
TRelatorioDeConsultaDePneus::TRelatorioDeConsultaDePneus(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                                         const QString &titulo, QString sql)
    : TRelatorioFrp(dono, false, std::move(solicitante)), sql_(std::move(sql))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setSql(intervencoes::PreencherMarcas(sql_, {{QStringLiteral("/*where*/"), QStringLiteral("where 1=0")}}));
        Campos.open();
    }
    Inicializar();
    clbCampos->hide();
    lblOrdem->hide();
    RestaurarMemorias();
}

void TRelatorioDeConsultaDePneus::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset *consulta = ConsultaDaTela();
    if (!consulta)
        return;
    // Values of an earlier run go first, or PassarParametros would bind them to a statement
    // without their parameters.
    valoresDoFiltro_.clear();
    QStringList condicoes;
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    if (!texto.isEmpty()) {
        const TCondicaoParametrizada f = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
        if (!f.texto.isEmpty()) {
            condicoes << u'(' + f.texto + u')';
            valoresDoFiltro_ = f.valores;
        }
    }
    consulta->close();
    consulta->setSql(intervencoes::AplicarNaMarca(sql_, condicoes, QStringLiteral(" where ")));
}

void TRelatorioDeConsultaDePneus::PassarParametros()
{
    db::Dataset *consulta = ConsultaDaTela();
    if (consulta && !valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(*consulta, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}
