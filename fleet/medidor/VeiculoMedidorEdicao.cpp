/*
 * Lets an operator correct a vehicle's readings, meter records and meter unit by hand, holding the
 * changes in memory until they are saved together. Moving in the vehicle list reopens the two
 * lower queries for the current vehicle. Gravar turns the pending rows into log texts, applies the
 * three datasets and the log in one transaction, then reads the rows again. Leaving the vehicle or
 * closing the window with something pending asks first. Deletions are described in exclusoes_ as
 * they happen, while the row can still be read.
 */
#include "fleet/medidor/VeiculoMedidorEdicao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "fleet/GradesDaFrota.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Sent as Tipo with each log row Gravar writes.
const char kTipoDoRegistro[] = "Manutenção de marcações";

// The meter units the combo offers, as the vehicle keeps them.
struct UnidadeDaEdicao {
    const char *texto;
    const char *codigo;
};
// The codes are upper case because the stored unit is trimmed and upper-cased before it is
// compared with them.
constexpr UnidadeDaEdicao kUnidadesDaEdicao[] = {{"km", "K"}, {"hora", "H"}, {"dias", "D"}, {"sem medidor", "S"}};

// Takes the value apart from the field so that an old value gets the same display format as the
// current one. A null becomes "(vazio)", which keeps it apart from an empty text in the log.
QString TextoDoValorDaMarcacao(const db::Field &f, const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(vazio)");
    return f.displayTextOf(v);
}

}

// The handlers are chained before qryVeiculo is opened, so the first row already goes through
// them. Datasets get a connection, and the list is opened, only when ModuloDados exists.
TVeiculoMedidorEdicao::TVeiculoMedidorEdicao(QWidget *dono, const QString &item, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), item_(item)
{
    setObjectName(QStringLiteral("VeiculoMedidorEdicao"));
    setWindowTitle(QString::fromUtf8("Veículo: Edição de marcação de medidor"));
    for (db::Dataset *d : {&qryVeiculo, &qryRegMarcV, &qryTrocaMarcador}) {
        // In batch mode a post stays in the dataset until applyUpdates, which is what lets Gravar
        // write the three together and Desfazer drop them.
        d->setLockType(db::LockType::BatchOptimistic);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    }
    qryVeiculo.setSql(QString::fromUtf8("select Veículo.*,EQUIPSM.PREFIXO,Veículo.Modelo as Modeloeq from Veículo "
                                        "left outer join EQUIPSM on Veículo.Veículo=EQUIPSM.Veículo order by EQUIPSM.PREFIXO,Veículo.Veículo"));
    // The query joins EQUIPSM for the prefix, so the table and key to write must be named: changes
    // go to Veículo alone.
    qryVeiculo.setUpdateTable(QString::fromUtf8("Veículo"));
    qryVeiculo.setKeyFields({QString::fromUtf8("Veículo")});
    qryRegMarcV.setSql(QString::fromUtf8("select * from RegMarcV where Veículo=:Veículo order by Acumulado desc,Id_RegMarcV desc"));
    // the vehicle's own meter records, then those of no vehicle
    qryTrocaMarcador.setSql(QString::fromUtf8(
        "select * from (select '1' as Ordem, t.Id_TrocaMarcador, t.MARCANT, t.CapacidadeMedidor from TROCAMARCADOR t "
        "where t.Id_TrocaMarcador in (select r.Id_Tabela from RegMarcV r where r.Veículo=:Veículo and upper(r.Tabela)='TROCAMARCADOR') "
        "union all select '2' as Ordem, t.Id_TrocaMarcador, t.MARCANT, t.CapacidadeMedidor from TROCAMARCADOR t "
        "where not exists (select 1 from RegMarcV r where upper(r.Tabela)='TROCAMARCADOR' and r.Id_Tabela=t.Id_TrocaMarcador)) m "
        "order by Ordem, Id_TrocaMarcador desc"));
    // The rows come from a union with a computed Ordem column, so the dataset is told which table
    // and key an update is for. Ordem is '1' for meters a reading of this vehicle points to and
    // '2' for those no reading points to; a meter of another vehicle appears in neither part.
    qryTrocaMarcador.setUpdateTable(QStringLiteral("TROCAMARCADOR"));
    qryTrocaMarcador.setKeyFields({QStringLiteral("Id_TrocaMarcador")});

    grdVeiculo = new ui::DatasetGrid(this);
    grdVeiculo->setObjectName(QStringLiteral("grdVeiculo"));
    // Each entry holds the field name, the width and the heading, split by tabs.
    grdVeiculo->setSelected({QStringLiteral("PREFIXO\t10\tPrefixo"), QString::fromUtf8("Veículo\t8\tVeículo"),
                             QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("UnidadeMedidor\t6\tUnidade"),
                             QStringLiteral("Modeloeq\t10\tModelo"), QStringLiteral("Tipo\t10\tTipo"), QStringLiteral("Marca\t15\tMarca"),
                             QStringLiteral("Cor\t10\tCor"), QString::fromUtf8("AnoFabricação\t6\tFabricação"),
                             QStringLiteral("AnoModelo\t6\tModelo")});
    grdVeiculo->setDataSource(&dtsVeiculo);

    lblVeiculo = new QLabel(JanelaPrincipal() && JanelaPrincipal()->ObterSistemaSelecionado() == u"MT" ? QStringLiteral("Equipamento:")
                                                                                                       : QString::fromUtf8("Veículo:"),
                            this);
    edtVeiculo = new QLineEdit(this);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    lblVeiculo->setBuddy(edtVeiculo);
    auto *lblUnidade = new QLabel(QString::fromUtf8("Unidade do medidor:"), this);
    edtUnidadedomedidor = new QComboBox(this);
    edtUnidadedomedidor->setObjectName(QStringLiteral("edtUnidadedomedidor"));
    // The code travels as item data, so findData can go from the stored unit to the item and
    // currentData back again.
    for (const UnidadeDaEdicao &u : kUnidadesDaEdicao)
        edtUnidadedomedidor->addItem(QString::fromUtf8(u.texto), QString::fromLatin1(u.codigo));
    lblUnidade->setBuddy(edtUnidadedomedidor);
    auto *busca = new QHBoxLayout;
    busca->addWidget(lblVeiculo);
    busca->addWidget(edtVeiculo, 1);
    busca->addWidget(lblUnidade);
    busca->addWidget(edtUnidadedomedidor);

    auto *lblRegMarcV = new QLabel(QString::fromUtf8("Registros de marcações"), this);
    grdRegMarcV = new TGradeEdicao(this);
    grdRegMarcV->setObjectName(QStringLiteral("grdRegMarcV"));
    grdRegMarcV->setSelected({QStringLiteral("Acumulado\t12\tAcumulado"), QStringLiteral("Medidor\t12\tMedidor"),
                              QString::fromUtf8("Operação\t18\tOperação"), QStringLiteral("Data\t12\tData"),
                              QStringLiteral("Id_RegMarcV\t8\tIdentificador\tT"), QStringLiteral("Tabela\t16\tTabela"),
                              QStringLiteral("Id_Tabela\t8\tId. da tabela")});
    grdRegMarcV->setDataSource(&dtsRegMarcV);
    // The colour comes from the row's Tabela value whatever cell is being painted, so the whole
    // row is tinted. The current cell, or a grid with no Tabela column, gets an invalid colour,
    // meaning none of its own.
    grdRegMarcV->CorDaCelula = [this](int linha, db::Field *, bool atual) -> QColor {
        if (atual)
            return {};
        ui::DatasetModel *m = grdRegMarcV->datasetModel();
        const int coluna = m ? m->columnOf(QStringLiteral("Tabela")) : -1;
        return coluna < 0 ? QColor() : CorDaMarcacao(m->data(m->index(linha, coluna), ui::DatasetModel::FieldValueRole).toString());
    };
    auto *lblTrocaMarcador = new QLabel(QStringLiteral("Trocas de medidor"), this);
    grdTrocaMarcador = new TGradeEdicao(this);
    grdTrocaMarcador->setObjectName(QStringLiteral("grdTrocaMarcador"));
    grdTrocaMarcador->setSelected({QStringLiteral("CapacidadeMedidor\t12\tCapacidade"), QStringLiteral("MARCANT\t12\tMarc.anterior"),
                                   QStringLiteral("Id_TrocaMarcador\t8\tId.\tT")});
    grdTrocaMarcador->setDataSource(&dtsTrocaMarcador);
    // Same scheme as the readings grid, but decided by the meter's key, which is looked up among
    // the current vehicle's meters.
    grdTrocaMarcador->CorDaCelula = [this](int linha, db::Field *, bool atual) -> QColor {
        if (atual)
            return {};
        ui::DatasetModel *m = grdTrocaMarcador->datasetModel();
        const int coluna = m ? m->columnOf(QStringLiteral("Id_TrocaMarcador")) : -1;
        return coluna < 0 ? QColor() : CorDaLinhaDoMedidor(m->data(m->index(linha, coluna), ui::DatasetModel::FieldValueRole));
    };
    GravarAoSairDaGrade(grdRegMarcV, QStringLiteral("TVeiculoMedidorEdicao::grdGravar"));
    GravarAoSairDaGrade(grdTrocaMarcador, QStringLiteral("TVeiculoMedidorEdicao::grdGravar"));
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(lblRegMarcV);
    esquerda->addWidget(grdRegMarcV, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(lblTrocaMarcador);
    direita->addWidget(grdTrocaMarcador, 1);
    auto *grades = new QHBoxLayout;
    grades->addLayout(esquerda, 3);
    grades->addLayout(direita, 2);

    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnDesfazer = new QPushButton(QStringLiteral("&Desfazer"), this);
    btnDesfazer->setObjectName(QStringLiteral("btnDesfazer"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnDesfazer);
    botoes->addWidget(btnFechar);
    botoes->addStretch(1);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grdVeiculo, 2);
    raiz->addLayout(busca);
    raiz->addLayout(grades, 3);
    raiz->addLayout(botoes);
    resize(900, 620);

    // textEdited fires for typing and not for setText, so a change made by code starts no search.
    connect(edtVeiculo, &QLineEdit::textEdited, this, Protegido(this, QStringLiteral("TVeiculoMedidorEdicao::edtVeiculoChange"), [this] { edtVeiculoChange(); }));
    // activated fires for the operator's choice alone. The setCurrentIndex in
    // qryVeiculoAfterScroll therefore does not come back here as a change of unit.
    connect(edtUnidadedomedidor, &QComboBox::activated, this,
            Protegido(this, QStringLiteral("TVeiculoMedidorEdicao::edtUnidadedomedidorExit"), [this] { edtUnidadedomedidorChange(); }));
    connect(btnGravar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TVeiculoMedidorEdicao::btnGravarClick"), [this] { Gravar(); }));
    connect(btnDesfazer, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TVeiculoMedidorEdicao::btnDesfazerClick"), [this] { Desfazer(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    // a change asks for the right before it is typed, and the save asks again
    for (db::Dataset *d : {&qryRegMarcV, &qryTrocaMarcador}) {
        d->beforeEdit.chain([this](db::Dataset &) { ExigirDireito(); });
        d->beforeInsert.chain([this](db::Dataset &) { ExigirDireito(); });
    }
    // The right is checked first, so a refused deletion leaves no text in exclusoes_. The text has
    // to be taken before the delete, while the row's fields can still be read.
    qryRegMarcV.beforeDelete.chain([this](db::Dataset &d) {
        ExigirDireito();
        GuardarExclusao(d, QStringLiteral("RegMarcV"), QStringLiteral("Id_RegMarcV"));
    });
    qryTrocaMarcador.beforeDelete.chain([this](db::Dataset &d) {
        ExigirDireito();
        GuardarExclusao(d, QStringLiteral("TROCAMARCADOR"), QStringLiteral("Id_TrocaMarcador"));
    });
    // A new row has no vehicle yet, and a null reads as 0 here, so it takes the current vehicle's
    // number. A row that already has it is left alone, so Veículo is not marked as changed without
    // need.
    qryRegMarcV.beforePost.chain([this](db::Dataset &d) {
        if (d.fieldByName(QString::fromUtf8("Veículo")).value().toInt() != VeiculoAtual())
            d.fieldByName(QString::fromUtf8("Veículo")).setValue(VeiculoAtual());
    });
    // another vehicle's rows are read only once this one's are written or dropped
    qryVeiculo.beforeScroll.chain([this](db::Dataset &) {
        // mostrando_ is set while Gravar refreshes the list; without it that refresh could raise
        // the question about changes just written.
        if (mostrando_ || !AlteracoesPendentes())
            return;
        // VeiculoAtual still gives the vehicle being left, since the move has not happened yet.
        // Any answer but yes or no raises EAbort to stop the move, and an error from Gravar leaves
        // the handler the same way, with the changes still pending.
        switch (Perguntar(QString::fromUtf8("As alterações das marcações do veículo %1 ainda não foram gravadas. Deseja gravá-las?").arg(VeiculoAtual()),
                          pbSimNaoCancelar)) {
        case rpSim: Gravar(); break;
        case rpNao: Desfazer(); break;
        default: throw EAbort();
        }
    });
    qryVeiculo.afterScroll.chain([this](db::Dataset &) { qryVeiculoAfterScroll(); });

    InicializarCustomizacao();
    if (ModuloDados) {
        qryVeiculo.open();
        // Called directly so that the unit combo and the lower grids are set up even for an empty
        // list, which counts as vehicle 0.
        qryVeiculoAfterScroll();
    }
    edtVeiculo->setFocus();
}

// Members are destroyed before the QWidget base deletes its children, so the grids would otherwise
// outlive the datasets they point to. Direct children are enough: each one deletes its own, and
// listing nested widgets too would delete them twice.
TVeiculoMedidorEdicao::~TVeiculoMedidorEdicao()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Marks the readings that stand for a meter exchange, in the same blue CorDoMedidor gives the
// vehicle's own meters, so the two sides can be matched by eye. Case and outer blanks in Tabela do
// not matter. Other readings get an invalid colour.
QColor TVeiculoMedidorEdicao::CorDaMarcacao(const QString &tabela)
{
    return tabela.trimmed().toUpper() == u"TROCAMARCADOR" ? QColor(0xA6, 0xCA, 0xF0) : QColor();
}

QColor TVeiculoMedidorEdicao::CorDoMedidor(bool doVeiculo)
{
    return doVeiculo ? QColor(0xA6, 0xCA, 0xF0) : QColor(Qt::red);
}

// Membership is tested against the set AbrirMarcacoes filled when the rows were read, so a reading
// edited to point at another meter changes no colour until the save reads them again.
QColor TVeiculoMedidorEdicao::CorDaLinhaDoMedidor(const QVariant &idTrocaMarcador) const
{
    // a row typed and not yet written belongs to no group
    if (idTrocaMarcador.isNull())
        return {};
    return CorDoMedidor(medidoresDoVeiculo_.contains(idTrocaMarcador.toLongLong()));
}

// Gives 0 when the list is closed or empty, which the callers take as "no vehicle".
int TVeiculoMedidorEdicao::VeiculoAtual() const
{
    return qryVeiculo.isActive() && !qryVeiculo.isEmpty() ? qryVeiculo.fieldByName(QString::fromUtf8("Veículo")).value().toInt() : 0;
}

// Looks for the typed text as the start of a prefix first, and then, read as a number, as a
// vehicle. With "12", a prefix such as "12A" wins over vehicle 12. A hit moves the list, so the
// question about pending changes can come up while typing.
void TVeiculoMedidorEdicao::edtVeiculoChange()
{
    const QString texto = edtVeiculo->text().trimmed();
    if (texto.isEmpty() || !qryVeiculo.isActive())
        return;
    const int parcial = int(db::LocateOption::CaseInsensitive) | int(db::LocateOption::PartialKey);
    bool achou = qryVeiculo.locate(QStringLiteral("PREFIXO"), texto, parcial);
    if (!achou)
        achou = qryVeiculo.locate(QString::fromUtf8("Veículo"), texto.toInt(), parcial);
    // Set after the search, so it has the last word over the colour qryVeiculoAfterScroll gives
    // during the move: normal text when something was found, the paler placeholder colour when
    // not.
    edtVeiculo->setForegroundRole(achou ? QPalette::Text : QPalette::PlaceholderText);
}

// Brings the lower half of the window in line with the current vehicle. It also serves Desfazer,
// which needs the same steps without any move.
void TVeiculoMedidorEdicao::qryVeiculoAfterScroll()
{
    const int veiculo = VeiculoAtual();
    edtVeiculo->setForegroundRole(edtVeiculo->text().trimmed() == QString::number(veiculo) ? QPalette::Text : QPalette::PlaceholderText);
    const QString unidade = veiculo ? qryVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().trimmed().toUpper() : QString();
    // A unit that is blank or not in the list gives -1, which leaves the combo with nothing
    // chosen, and edtUnidadedomedidorChange ignores that index.
    const int i = edtUnidadedomedidor->findData(unidade);
    edtUnidadedomedidor->setCurrentIndex(i);
    edtUnidadedomedidor->setEnabled(veiculo > 0);
    AbrirMarcacoes();
}

// Reads the lower rows again and rebuilds what depends on them. Edits still pending in these two
// datasets are lost, so callers must have saved or dropped them before.
void TVeiculoMedidorEdicao::AbrirMarcacoes()
{
    // The stored texts belong to deletions in the rows about to be replaced; kept, they would be
    // logged with the next save.
    exclusoes_.clear();
    const int veiculo = VeiculoAtual();
    for (db::Dataset *d : {&qryRegMarcV, &qryTrocaMarcador}) {
        // The parameter takes effect when the query runs, so the dataset is closed, given the
        // vehicle and opened again.
        d->close();
        d->paramByName(QString::fromUtf8("Veículo")).setValue(veiculo);
        d->open();
    }
    // Collects the keys of the '1' rows, the ones CorDaLinhaDoMedidor paints blue. Controls are
    // off so the grid does not follow the walk, and the cursor goes back to the first row before
    // they are on again.
    medidoresDoVeiculo_.clear();
    qryTrocaMarcador.disableControls();
    for (qryTrocaMarcador.first(); !qryTrocaMarcador.eof(); qryTrocaMarcador.next())
        if (qryTrocaMarcador.fieldByName(QStringLiteral("Ordem")).asString() == u"1")
            medidoresDoVeiculo_.insert(qryTrocaMarcador.fieldByName(QStringLiteral("Id_TrocaMarcador")).asLargeInt());
    qryTrocaMarcador.first();
    qryTrocaMarcador.enableControls();
}

// Puts the chosen unit in the vehicle's row as one more pending change; the database sees it at
// Gravar.
void TVeiculoMedidorEdicao::edtUnidadedomedidorChange()
{
    if (!VeiculoAtual() || edtUnidadedomedidor->currentIndex() < 0)
        return;
    const QString codigo = edtUnidadedomedidor->currentData().toString();
    // Choosing the unit already stored makes no change: a stored "k" matches "K", so nothing
    // becomes pending and no right is asked for.
    if (qryVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().trimmed().toUpper() == codigo)
        return;
    ExigirDireito();
    qryVeiculo.edit();
    qryVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).setValue(codigo);
    qryVeiculo.post();
}

// Raises EErro unless the operator holds one of the menu items; a single one is enough. With item_
// given, that item alone counts. Being an exception, it also breaks off the dataset handlers that
// call it before the change begins.
void TVeiculoMedidorEdicao::ExigirDireito() const
{
    TJanelaPrincipal *principal = JanelaPrincipal();
    if (!principal)
        return;
    const QStringList itens = item_.isEmpty() ? QStringList{QStringLiteral("imcEquipamentoMedidor"), QStringLiteral("imtVeiculoMedidor")}
                                              : QStringList{item_};
    for (const QString &item : itens)
        if (principal->ItemLiberado(item))
            return;
    throw EErro(QString::fromUtf8("O operador não tem direito de alterar as marcações de medidor"));
}

// Builds the log text of a row about to be deleted, in the form DescreverAlteracoes uses. Deleting
// meter 15 under vehicle 7 gives "TROCAMARCADOR", a tab, then the lines "Exclusão", "Veículo=7",
// "Id_TrocaMarcador=15" and one line per remaining column.
void TVeiculoMedidorEdicao::GuardarExclusao(db::Dataset &d, const QString &tabela, const QString &chave)
{
    // a row typed here and never written leaves nothing to log
    if (d.rowStatus() == db::RowStatus::Inserted)
        return;
    QStringList linhas{QStringLiteral("Exclusão"), QString::fromUtf8("Veículo=%1").arg(VeiculoAtual()),
                       QStringLiteral("%1=%2").arg(chave, d.fieldByName(chave).asString())};
    for (int i = 0; i < d.fieldCount(); ++i) {
        const db::Field &f = d.field(i);
        // The key already has its line and Ordem is no column of the table. The old value is used
        // so that the log shows the row as it was read, not an edit made just before the deletion.
        if (f.fieldName().compare(chave, Qt::CaseInsensitive) != 0 && f.fieldName() != u"Ordem")
            linhas << QStringLiteral("%1=%2").arg(f.fieldName(), TextoDoValorDaMarcacao(f, f.oldValue()));
    }
    exclusoes_ << tabela + u'\t' + linhas.join(u'\n');
}

bool TVeiculoMedidorEdicao::AlteracoesPendentes() const
{
    // Both tests are needed: isEditing covers a row still being typed, updatesPending covers rows
    // posted to the batch but not applied.
    for (const db::Dataset *d : {&qryVeiculo, &qryRegMarcV, &qryTrocaMarcador})
        if (d->isActive() && (d->isEditing() || d->updatesPending()))
            return true;
    return false;
}

// One log text per row written, "<table>\t<text>", the changed columns with before and after.
QStringList TVeiculoMedidorEdicao::DescreverAlteracoes()
{
    QStringList textos;
    const int veiculo = VeiculoAtual();
    // Covers changed and new rows; deleted ones are not met in this walk and come from exclusoes_.
    const auto descrever = [&](db::Dataset &d, const QString &tabela, const QString &chave) {
        if (!d.isActive() || !d.updatesPending())
            return;
        // The walk moves the cursor, so the operator's row is remembered and put back at the end
        // if it can still be reached.
        const db::Bookmark onde = d.bookmark();
        d.disableControls();
        for (d.first(); !d.eof(); d.next()) {
            const db::RowStatus s = d.rowStatus();
            if (s != db::RowStatus::Modified && s != db::RowStatus::Inserted)
                continue;
            QStringList linhas{s == db::RowStatus::Inserted ? QString::fromUtf8("Inclusão") : QString::fromUtf8("Alteração"),
                               QString::fromUtf8("Veículo=%1").arg(veiculo)};
            if (s == db::RowStatus::Modified)
                linhas << QStringLiteral("%1=%2").arg(chave, d.fieldByName(chave).asString());
            for (int i = 0; i < d.fieldCount(); ++i) {
                const db::Field &f = d.field(i);
                // Columns that did not change are left out, so a reading whose Acumulado went from
                // 1500 to 1520 is logged with the single column line "Acumulado=1500 => 1520". A
                // new row shows just the value.
                if (f.fieldName() == u"Ordem" || f.fieldName().compare(chave, Qt::CaseInsensitive) == 0 || f.value() == f.oldValue())
                    continue;
                linhas << (s == db::RowStatus::Inserted
                               ? QStringLiteral("%1=%2").arg(f.fieldName(), TextoDoValorDaMarcacao(f, f.value()))
                               : QStringLiteral("%1=%2 => %3").arg(f.fieldName(), TextoDoValorDaMarcacao(f, f.oldValue()),
                                                                   TextoDoValorDaMarcacao(f, f.value())));
            }
            textos << tabela + u'\t' + linhas.join(u'\n');
        }
        if (d.bookmarkValid(onde))
            d.gotoBookmark(onde);
        d.enableControls();
    };
    // Looking at the current row is enough: the list cannot be left with changes pending, so no
    // other vehicle can hold an unsaved unit.
    if (qryVeiculo.isActive() && qryVeiculo.rowStatus() == db::RowStatus::Modified) {
        const db::Field &u = qryVeiculo.fieldByName(QStringLiteral("UnidadeMedidor"));
        textos << QString::fromUtf8("Veículo\tAlteração\nVeículo=%1\nUnidadeMedidor=%2 => %3")
                      .arg(veiculo)
                      .arg(TextoDoValorDaMarcacao(u, u.oldValue()), TextoDoValorDaMarcacao(u, u.value()));
    }
    descrever(qryRegMarcV, QStringLiteral("RegMarcV"), QStringLiteral("Id_RegMarcV"));
    descrever(qryTrocaMarcador, QStringLiteral("TROCAMARCADOR"), QStringLiteral("Id_TrocaMarcador"));
    return textos + exclusoes_;
}

// Saves everything or nothing. On failure the datasets return to their state before the attempt
// and the error goes on to the caller, so the operator can correct and try again.
void TVeiculoMedidorEdicao::Gravar()
{
    ExigirDireito();
    // A row still being typed is posted first; otherwise it would be missing from both the batch
    // and the log texts.
    for (db::Dataset *d : {&qryVeiculo, &qryRegMarcV, &qryTrocaMarcador})
        if (d->isActive() && d->isEditing())
            d->post();
    if (!AlteracoesPendentes())
        return;
    const int veiculo = VeiculoAtual();
    // Described before anything is applied, because the texts rely on the pending row status and
    // the old values.
    const QStringList registros = DescreverAlteracoes();
    std::vector<std::pair<db::Dataset *, std::shared_ptr<db::Dataset::Snapshot>>> antes;
    // A rollback undoes the database but not the datasets in memory, so their pending state is
    // copied for the handlers below.
    for (db::Dataset *d : {&qryVeiculo, &qryRegMarcV, &qryTrocaMarcador})
        antes.emplace_back(d, d->snapshot());
    db::Connection &c = *qryRegMarcV.connection();
    try {
        TAmpulheta ampulheta;
        // The log is written on the same connection inside this transaction, so no change stays
        // without its log row, nor the reverse. An exception skips the commit, and the guard is
        // destroyed before the handlers below run.
        db::TransactionGuard t(c);
        qryRegMarcV.applyUpdates();
        qryTrocaMarcador.applyUpdates();
        qryVeiculo.applyUpdates();
        db::Dataset log(QStringLiteral("qryRegistroDaMarcacao"));
        log.setConnection(&c);
        log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
        for (const QString &r : registros) {
            log.paramByName(QStringLiteral("Operador")).setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : c.login());
            log.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(kTipoDoRegistro));
            // The text up to the first tab is the table, and all the rest is the complement.
            // Section 1 with no end keeps any later tab, such as one inside a value.
            log.paramByName(QStringLiteral("Tabela")).setValue(r.section(u'\t', 0, 0));
            log.paramByName(QStringLiteral("Complemento")).setValue(r.section(u'\t', 1));
            log.execSQL();
        }
        t.commit();
    } catch (const db::Error &e) {
        // Puts the operator's changes back as pending. A conflict gets a message that explains the
        // way out; other database errors go on unchanged.
        for (auto &[d, s] : antes)
            d->restore(*s);
        if (e.category() == db::ErrorCategory::Conflict)
            throw EErro(QString::fromUtf8("As marcações do veículo %1 foram alteradas por outra estação depois de lidas; nada foi gravado. "
                                          "Desfaça as alterações para ler os registros de novo.")
                            .arg(veiculo));
        throw;
    } catch (...) {
        // The same restoring for exceptions that are not db::Error.
        for (auto &[d, s] : antes)
            d->restore(*s);
        throw;
    }
    // Reached after the commit alone, so a failed save keeps the deletion texts for the next try.
    exclusoes_.clear();
    // the groups of the meter records follow what the readings now point to
    const bool antesMostrando = mostrando_;
    // Silences the question in beforeScroll during the refresh. The former value is put back, not
    // simply false, in case it was already set.
    mostrando_ = true;
    qryVeiculo.refresh();
    mostrando_ = antesMostrando;
    AbrirMarcacoes();
    // a new meter record belongs to no vehicle yet: the first red row, the highest key of them
    if (registros.filter(QRegularExpression(QString::fromUtf8("^TROCAMARCADOR\tInclusão"))).size() > 0)
        qryTrocaMarcador.locate(QStringLiteral("Ordem"), QStringLiteral("2"));
}

// Cancels the three batches, including a changed unit, and then reruns the scroll step, which
// resets the combo, reads the lower rows again and clears the deletion texts.
void TVeiculoMedidorEdicao::Desfazer()
{
    for (db::Dataset *d : {&qryVeiculo, &qryRegMarcV, &qryTrocaMarcador})
        if (d->isActive())
            d->cancelUpdates();
    qryVeiculoAfterScroll();
}

void TVeiculoMedidorEdicao::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar || !AlteracoesPendentes())
        return;
    // Refused in advance and allowed again only after Gravar or Desfazer has finished. If saving
    // raises, or the operator cancels, the window stays open with the changes in it.
    podeFechar = false;
    ExecutarProtegido(this, QStringLiteral("TVeiculoMedidorEdicao::FormCloseQuery"), [&] {
        switch (Perguntar(QString::fromUtf8("As alterações das marcações do veículo %1 ainda não foram gravadas. Deseja gravá-las?").arg(VeiculoAtual()),
                          pbSimNaoCancelar)) {
        case rpSim: Gravar(); podeFechar = true; break;
        case rpNao: Desfazer(); podeFechar = true; break;
        default: break;
        }
    });
}

void AbrirVeiculoMedidorEdicao(const QString &item, std::unique_ptr<TSolicitante> solicitante)
{
    // Stays alive until the function returns, so it covers the constructor, which runs the
    // queries.
    TAmpulheta ampulheta;
    MostrarForm(new TVeiculoMedidorEdicao(ui::mainWindow(), item, std::move(solicitante)));
}
