/*
 * Edits one model and its item lines as a master record with a detail grid. The constructor binds
 * the controls to TabelaEdicao, makes qryItens follow it through the master source, then opens the
 * model, the items and the base form's own start-up, in that order. Two checks guard the data: an
 * item row is checked when posted, the model's description before the record is written. Both
 * refuse by throwing EErro with the message for the user.
 */
#include "Cb/demonstrativos/EdicaoModeloAPRE.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>

namespace demonstrativo {

// Positions count from 1 and both ends belong to the part: 3 and 3 passes as a single character, 3
// and 2 is refused, and so is 0 and 4. The answer is the message to show, empty when the pair is
// accepted.
QString VerificarPosicoesDoSubgrupo(const QVariant &posIni, const QVariant &posFim)
{
    // Only a pair with both ends empty passes at once, a line without positions. One end alone
    // goes on and is refused by one of the checks below.
    if (posIni.isNull() && posFim.isNull())
        return {};
    bool okIni = false, okFim = false;
    // The flags tell a text that is no number from a real zero, since toInt gives 0 for both.
    const int ini = posIni.toInt(&okIni), fim = posFim.toInt(&okFim);
    if (!okIni || !okFim)
        return QString::fromUtf8("Informe a posição inicial e a posição final do subgrupo");
    if (ini < 1)
        return QString::fromUtf8("A posição inicial do subgrupo deve ser maior que zero");
    // a part that ends before it begins would compare an empty text with the subgroup
    if (ini > fim)
        return QString::fromUtf8("A posição inicial do subgrupo deve ser menor ou igual à posição final");
    return {};
}

}

TEdicaoModeloAPRE::TEdicaoModeloAPRE(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoModeloAPRE"));
    setWindowTitle(QStringLiteral("Modelo de APRE"));
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    auto *campos = new QFormLayout;
    edtId = new TDBChave(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->DefinirDataSource(&dtsTabelaEdicao);
    edtId->SearchField = QStringLiteral("ID");
    edtId->ModoNumeracao = TModoNumeracao::mnAutoInc;
    edtId->setMaximumWidth(90);
    campos->addRow(QString::fromUtf8("Número"), edtId);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QString::fromUtf8("Descrição"));
    campos->addRow(QString::fromUtf8("Descrição"), edtDescricao);
    AreaCliente()->addLayout(campos);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QStringLiteral("Ordem\t6\tOrdem"), QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Categorias\t30\tCategorias"),
                           QString::fromUtf8("PosIni\t8\tPosição Inicial"), QString::fromUtf8("PosFim\t8\tPosição Final"),
                           QStringLiteral("Subgrupo\t10\tSubgrupo")});
    AreaCliente()->addWidget(grdItens, 1);
    resize(640, 420);

    // the lines, saved after the model with its key
    qryItens.setConnection(&ModuloDados->Empresa);
    qryItens.setTag(0);
    // Under the batch lock, posted rows wait in memory for a batch write, which is what lets the
    // lines of a new model be held until the model has been saved.
    qryItens.setLockType(db::LockType::BatchOptimistic);
    qryItens.setSql(QStringLiteral("select * from ModeloApreItens where IdModelo = :ID order by Ordem"));
    // The master source supplies :ID from the model's current record, so the parameter's name must
    // stay that of the master's column.
    qryItens.setMasterSource(&dtsTabelaEdicao);
    qryItens.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryItens.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    // Runs for a line as it is posted, so a bad pair of positions is reported on its own row and
    // not when the whole model is saved.
    qryItens.beforePost.set([](db::Dataset &d) {
        const QString erro = demonstrativo::VerificarPosicoesDoSubgrupo(d.fieldByName(QStringLiteral("PosIni")).value(),
                                                                        d.fieldByName(QStringLiteral("PosFim")).value());
        if (!erro.isEmpty())
            throw EErro(erro);
    });
    AdicionarComponente(dtsItens);
    AdicionarComponente(qryItens);
    grdItens->setDataSource(&dtsItens);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ModeloAPRE"), QStringLiteral("where ID=:CHAVE")});
    CarregarControlesDados(this);
    // The model opens before the items, whose :ID comes from its current record; Inicializar runs
    // last, with both datasets open.
    TabelaEdicao.open();
    qryItens.open();
    Inicializar();
}

// A description made of blanks alone counts as empty. Returning normally accepts the record;
// throwing is the way to refuse it.
void TEdicaoModeloAPRE::AntesDeGravarRegistro()
{
    if (TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Informe a descrição do modelo"));
}

// Ownership of the requester passes through to the form, so the caller's pointer is empty
// afterwards.
void AbrirEdicaoModeloAPRE(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoModeloAPRE(ui::mainWindow(), std::move(solicitante)));
}
