/*
 * Edits one meter reading of a vehicle and derives its accumulated value. A change of vehicle,
 * meter or date runs CalcularAcumulado, which has the vehicle service check the reading against
 * the history and convert it. Saving checks a new reading again and refuses one that would upset
 * later readings; after the insert the row is given its own key as Id_Tabela. The vehicle is
 * chosen by number or by equipment prefix, depending on the system selected when the window is
 * built. The prefix box is not bound to the table, so it is kept in step by hand.
 */
#include "fleet/leituras/VeiculoLeituraEdicao.h"

#include "fleet/Veiculo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

namespace {

// False when there is no main window, and the reading form then works by vehicle number.
bool sistemaDaManutencao()
{
    return JanelaPrincipal() && JanelaPrincipal()->ObterSistemaSelecionado() == u"MT";
}

// Returns the first column of the first row, or an empty value when there is no row. It reads
// through the caller's connection, so inside a save it sees what that transaction has done.
QVariant valorDaLeitura(db::Connection *c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryLeituraVizinha"));
    d.setConnection(c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

}

// Builds the window in a fixed order: statements, controls bound to them, handlers, then the
// lists, and the reading itself last.
TVeiculoLeituraEdicao::TVeiculoLeituraEdicao(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("VeiculoLeituraEdicao"));
    setWindowTitle(QStringLiteral("Leitura de medidor: ") + (manutencao ? QString::fromUtf8("Manutenção") : QString::fromUtf8("Edição")));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        for (db::Dataset *d : {&qryEquipamento, &qryEquipsm}) {
            d->setConnection(&ModuloDados->Empresa);
            d->setLockType(db::LockType::ReadOnly);
        }
    }
    // only typed readings are opened here
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from RegMarcV"), QStringLiteral("where Tabela='REGMARCV' and Id_RegMarcV=:CHAVE")});
    // Asked once, so the vehicle query, the label and the visible box agree for the life of the
    // window.
    const bool equipamentos = sistemaDaManutencao();
    // For equipment the inner join leaves out vehicles without a row in EQUIPSM, since those have
    // no prefix to be chosen by.
    qryEquipamento.setSql(equipamentos ? QString::fromUtf8("select Veículo.Descrição, EQUIPSM.PREFIXO, Veículo.MODELO, Veículo.Veículo, Veículo.Tipo, "
                                                           "Veículo.Marca from Veículo inner join EQUIPSM on EQUIPSM.Veículo = Veículo.Veículo "
                                                           "order by Veículo.Descrição")
                                       : QString::fromUtf8("select * from Veículo order by Descrição"));
    // The column order counts: the prefix is read as field 0 and the vehicle as field 1 by the two
    // prefix methods.
    qryEquipsm.setSql(QString::fromUtf8("select prefixo, veículo from equipsm"));
    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
    // The outer join keeps readings of vehicles without a prefix in the search list.
    DataSetLocalizacao->setSql(QString::fromUtf8(
        " select Id_RegMarcV,Data,Regmarcv.Veículo,Equipsm.Prefixo,Veículo.Descrição,Veículo.Modelo,RegMarcV.Medidor,RegMarcV.Acumulado from regmarcv "
        "inner join Veículo on Veículo.Veículo=Regmarcv.Veículo left outer join EQUIPSM on EQUIPSM.Veículo=RegMarcV.Veículo where Tabela='Regmarcv'"));

    edtId_RegMarcV = new TDBChave(this);
    edtId_RegMarcV->setObjectName(QStringLiteral("edtId_RegMarcV"));
    edtId_RegMarcV->setAlignment(Qt::AlignRight);
    edtId_RegMarcV->setStyleSheet(QStringLiteral("color: red"));
    edtId_RegMarcV->DefinirDataSource(&dtsTabelaEdicao);
    edtId_RegMarcV->SearchField = QStringLiteral("Id_RegMarcV");
    const auto edicao = [this](const char *nome, const QString &campo) {
        auto *e = new TDBEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(campo);
        return e;
    };
    edtVeiculo = edicao("edtVeiculo", QString::fromUtf8("Veículo"));
    edtVeiculo->setMaximumWidth(80);
    cbxVeiculo = new TDBEdicaoPesquisa(this);
    cbxVeiculo->setObjectName(QStringLiteral("cbxVeiculo"));
    cbxVeiculo->DefinirDataSource(&dtsTabelaEdicao);
    // Bound to the same field as edtVeiculo, so a vehicle typed in one and picked in the other end
    // in one value.
    cbxVeiculo->DefinirDataField(QString::fromUtf8("Veículo"));
    cbxVeiculo->LookupField = QString::fromUtf8("Veículo");
    cbxVeiculo->Selected = {QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("Marca\t15\tMarca"), QStringLiteral("Tipo\t15\tTipo"),
                            QString::fromUtf8("Veículo\t8\tVeículo")};
    cbxVeiculo->CanBeBlank = true;
    cbxVeiculo->DefinirLookupTable(&qryEquipamento);
    edtVeiculo->DefinirLinkCombo(cbxVeiculo);
    edtPrefixo = new QLineEdit(this);
    edtPrefixo->setObjectName(QStringLiteral("edtPrefixo"));
    edtPrefixo->setMaximumWidth(100);
    edtData = new TDBDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("Data"));
    edtMedidor = edicao("edtMedidor", QStringLiteral("Medidor"));
    edtMarcacaoAcumulada = edicao("edtMarcacaoAcumulada", QStringLiteral("Acumulado"));
    // The value comes from CalcularAcumulado, so the user can neither type in it nor tab to it.
    edtMarcacaoAcumulada->setReadOnly(true);
    edtMarcacaoAcumulada->setFocusPolicy(Qt::NoFocus);

    auto *campos = new QFormLayout;
    auto *numero = new QLabel(QString::fromUtf8("Número"), this);
    numero->setBuddy(edtId_RegMarcV);
    campos->addRow(numero, edtId_RegMarcV);
    lblVeiculo = new QLabel(equipamentos ? QStringLiteral("Equipamento") : QString::fromUtf8("Veículo"), this);
    lblVeiculo->setObjectName(QStringLiteral("lblVeiculo"));
    // The label's shortcut has to lead to the box that is shown, and a hidden one cannot take the
    // focus.
    lblVeiculo->setBuddy(equipamentos ? static_cast<QWidget *>(edtPrefixo) : edtVeiculo);
    auto *veiculo = new QHBoxLayout;
    veiculo->addWidget(edtVeiculo);
    veiculo->addWidget(edtPrefixo);
    veiculo->addWidget(cbxVeiculo, 1);
    campos->addRow(lblVeiculo, veiculo);
    auto *data = new QLabel(QStringLiteral("Data"), this);
    data->setBuddy(edtData);
    campos->addRow(data, edtData);
    auto *leitura = new QHBoxLayout;
    leitura->addWidget(edtMedidor);
    leitura->addWidget(new QLabel(QStringLiteral("=>"), this));
    auto *acumulado = new QLabel(QStringLiteral("Acumulado"), this);
    leitura->addWidget(acumulado);
    leitura->addWidget(edtMarcacaoAcumulada);
    auto *rotuloLeitura = new QLabel(QStringLiteral("Leitura"), this);
    rotuloLeitura->setBuddy(edtMedidor);
    campos->addRow(rotuloLeitura, leitura);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(560, 230);
    // a machine is chosen by its prefix among the equipment, or by its number among every vehicle
    edtVeiculo->setVisible(!equipamentos);
    edtPrefixo->setVisible(equipamentos);
    btnOK->hide();
    btnCancelar->hide();
    // Plain editing offers no delete, and the insert button moves into the place left free.
    if (!manutencao) {
        btnExcluir->hide();
        btnIncluir->move(btnExcluir->pos());
    }

    // edtPrefixoExit throws on an unknown prefix, and an exception must not travel through Qt's
    // event delivery, so the slot runs inside the Protegido wrapper.
    connect(edtPrefixo, &QLineEdit::editingFinished, this,
            Protegido(this, QStringLiteral("TVeiculoLeituraEdicao::edtPrefixoExit"), [this] { edtPrefixoExit(); }));
    // A null field means the change is not of a single field, such as a move to another record,
    // and calls for no calculation. The flag keeps writes made during a calculation from starting
    // another.
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || calculando_ || !TabelaEdicao.isEditing())
            return;
        const QString nome = campo->fieldName();
        if (nome.compare(QStringLiteral("Medidor"), Qt::CaseInsensitive) == 0 || nome.compare(QString::fromUtf8("Veículo"), Qt::CaseInsensitive) == 0
            || nome.compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
            CalcularAcumulado();
    });
    // Runs whenever the table moves to another record, because the prefix is looked up and not a
    // field of the reading.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { MostrarPrefixo(); });
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) {
        // A new reading has no vehicle yet, so the prefix of the record shown before must go.
        edtPrefixo->clear();
        prefixoAnterior_.clear();
    });

    edtId_RegMarcV->Loaded();
    edtVeiculo->Loaded();
    cbxVeiculo->Loaded();
    edtMedidor->Loaded();
    edtMarcacaoAcumulada->Loaded();
    // Opened ahead of the reading, because MostrarPrefixo runs when the table scrolls and finds
    // nothing while qryEquipsm is closed.
    if (ModuloDados) {
        qryEquipamento.open();
        qryEquipsm.open();
        cbxVeiculo->CarregarLista();
    }
    TabelaEdicao.open();
    Inicializar();
}

void TVeiculoLeituraEdicao::MostrarPrefixo()
{
    // isVisibleTo asks whether the box would show once the window does; isVisible would be false
    // during the constructor, when the first record arrives.
    if (!edtPrefixo->isVisibleTo(this) || !TabelaEdicao.isActive())
        return;
    // An empty table has no record to read from, unless a new row is being typed into it.
    const QVariant veiculo = TabelaEdicao.isEmpty() && !TabelaEdicao.isEditing() ? QVariant()
                                                                                   : TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value();
    QString prefixo;
    if (!veiculo.isNull() && qryEquipsm.isActive() && qryEquipsm.locate(QString::fromUtf8("veículo"), veiculo))
        prefixo = qryEquipsm.field(0).asString().trimmed();
    edtPrefixo->setText(prefixo);
    // Remembering the shown text lets edtPrefixoExit tell a typed prefix from one merely passed
    // over.
    prefixoAnterior_ = prefixo;
}

// Turns the typed prefix into the vehicle number of the reading, putting the table in edit first
// when needed.
void TVeiculoLeituraEdicao::edtPrefixoExit()
{
    const QString texto = edtPrefixo->text().trimmed();
    // Leaving the box unchanged must not put the record in edit. A blank box leaves the vehicle as
    // it is.
    if (texto == prefixoAnterior_ || texto.isEmpty())
        return;
    prefixoAnterior_ = texto;
    // append runs the afterInsert handler, which clears the box and prefixoAnterior_; the search
    // below goes by the local copy of the text.
    if (!TabelaEdicao.isEditing()) {
        if (TabelaEdicao.isEmpty())
            TabelaEdicao.append();
        else
            TabelaEdicao.edit();
    }
    // Read again so that equipment registered while the window was open is found.
    qryEquipsm.close();
    qryEquipsm.open();
    if (!qryEquipsm.locate(QStringLiteral("prefixo"), texto, int(db::LocateOption::CaseInsensitive))) {
        edtPrefixo->setFocus();
        // Taking the vehicle out also empties the accumulated value through onDataChange, so the
        // figure of the former vehicle does not stay beside a wrong prefix.
        TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).clear();
        throw EErro(QStringLiteral("Não existe equipamento com este código"));
    }
    // Writing the field sets off CalcularAcumulado through onDataChange, just as typing a vehicle
    // number does.
    TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(qryEquipsm.field(1).value());
    // The search ignores case, so "ab12" finds "AB12" and the box then shows the stored spelling.
    edtPrefixo->setText(qryEquipsm.field(0).asString().trimmed());
    prefixoAnterior_ = edtPrefixo->text();
}

// Checks the reading against the vehicle's history and writes the accumulated value. It runs as
// fields change and once more when a new reading is saved; the service's checks come before the
// write.
void TVeiculoLeituraEdicao::CalcularAcumulado()
{
    TAmpulheta ampulheta;
    const db::Field &veiculo = TabelaEdicao.fieldByName(QString::fromUtf8("Veículo"));
    const db::Field &medidor = TabelaEdicao.fieldByName(QStringLiteral("Medidor"));
    db::Field &acumulado = TabelaEdicao.fieldByName(QStringLiteral("Acumulado"));
    calculando_ = true;
    // The guard drops the flag on every way out, also when a check throws; left up, it would stop
    // all later calculations.
    const auto fim = qScopeGuard([this] { calculando_ = false; });
    // Without a vehicle or a meter value there is nothing to convert, and an old result would
    // mislead.
    if (veiculo.isNull() || medidor.isNull()) {
        acumulado.clear();
        return;
    }
    CriarModuloVeiculo();
    TVeiculo &v = *Veiculo;
    const QDateTime data = TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime();
    // a stored reading is checked as if it were not there yet: the service reads the history
    // without it, in a transaction that is rolled back
    std::optional<db::TransactionGuard> semEla;
    const QVariant id = TabelaEdicao.fieldByName(QStringLiteral("Id_RegMarcV")).value();
    db::Connection *c = TabelaEdicao.connection();
    // Only a stored reading has a row to take out of the history. The step is left out when a
    // transaction is already open, since the rollback has to undo this delete and nothing else.
    if (TabelaEdicao.state() == db::DatasetState::Edit && !id.isNull() && c && !c->inTransaction()) {
        semEla.emplace(*c);
        db::Dataset apaga(QStringLiteral("qrySemALeitura"));
        apaga.setConnection(c);
        apaga.setSql(QStringLiteral("delete from RegMarcV where Id_RegMarcV = :Id"));
        apaga.paramByName(QStringLiteral("Id")).setValue(id);
        apaga.execSQL();
    }
    // The cache is emptied before the reading, so the service does not answer from a history that
    // includes the row, and again on leaving, so nothing read inside the rolled back transaction
    // is kept.
    const auto limpar = qScopeGuard([&v] { v.LimparCache(); });
    v.LimparCache();
    // The checks and the conversion below work on the vehicle selected here, so this comes first.
    v.SelecionarVeiculo(veiculo.asInteger());
    v.ValidarMarcacao(medidor.asFloat(), data);
    // Only a meter with unit H gets the daily check, with 24 as its limit; trimming and capitals
    // let " h" count as well.
    if (v.qryInfoVeiculo.isActive() && !v.qryInfoVeiculo.isEmpty()
        && v.qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().trimmed().toUpper() == u"H")
        v.ValidarEvolucaoDiaria(medidor.asFloat(), 24, data);
    acumulado.setValue(v.ObterAcumulado(medidor.asFloat(), data));
}

// Runs before the record is written. A missing field or a clash with later readings throws, which
// stops the save.
void TVeiculoLeituraEdicao::AoGravarRegistro()
{
    // Noted now because the dataset is no longer in insert state when AposGravarRegistro needs to
    // know.
    novo_ = TabelaEdicao.state() == db::DatasetState::Insert;
    const QVariant veiculo = TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value();
    if (veiculo.isNull())
        throw EErro(QString::fromUtf8("Informe o veículo da leitura"));
    if (TabelaEdicao.fieldByName(QStringLiteral("Data")).isNull())
        throw EErro(QStringLiteral("Informe a data da leitura"));
    if (TabelaEdicao.fieldByName(QStringLiteral("Medidor")).isNull())
        throw EErro(QStringLiteral("Informe a leitura do medidor"));
    // a new one is checked again inside the save's transaction, so a reading another station
    // saved meanwhile counts; a changed one was checked without itself as it was typed
    if (novo_)
        CalcularAcumulado();
    else if (TabelaEdicao.fieldByName(QStringLiteral("Acumulado")).isNull())
        throw EErro(QStringLiteral("Informe a leitura do medidor"));
    db::Connection *c = TabelaEdicao.connection();
    const QVariant data = TabelaEdicao.fieldByName(QStringLiteral("Data")).value();
    const QVariant id = TabelaEdicao.fieldByName(QStringLiteral("Id_RegMarcV")).value();
    if (!novo_) {
        // a later reading keeps the accumulated value given from this one: only the latest changes
        const QVariant dataLida = TabelaEdicao.fieldByName(QStringLiteral("Data")).oldValue();
        // Counts readings later than either the new or the stored date, so a move cannot hide
        // them. A reading of the 10th moved to the 5th is refused if there is one on the 7th, and
        // moved to the 20th if there is one on the 15th. On the same date the higher key counts as
        // later.
        const int posteriores = valorDaLeitura(c,
                                               QString::fromUtf8("select count(*) from RegMarcV where Veículo = :Veiculo and Id_RegMarcV <> :Id "
                                                                 "and (Data > :Data or Data > :DataLida or (Data = :DataLida and Id_RegMarcV > :Id))"),
                                               {{QStringLiteral("Veiculo"), veiculo}, {QStringLiteral("Id"), id}, {QStringLiteral("Data"), data},
                                                {QStringLiteral("DataLida"), dataLida.isNull() ? data : dataLida}})
                                    .toInt();
        if (posteriores > 0)
            throw EErro(QString::fromUtf8("Só a última leitura do veículo pode ser alterada: há %1 leitura(s) posterior(es) a esta").arg(posteriores));
    } else {
        // typed between two readings, it cannot pass the next one
        const QVariant seguinte = valorDaLeitura(c,
                                                 QString::fromUtf8("select min(Acumulado) from RegMarcV where Veículo = :Veiculo and Data > :Data"),
                                                 {{QStringLiteral("Veiculo"), veiculo}, {QStringLiteral("Data"), data}});
        // With no later reading the minimum is null and there is no limit. The small margin
        // absorbs rounding: against a next value of 1500, 1500.0000003 passes and 1500.01 is
        // refused.
        if (!seguinte.isNull() && TabelaEdicao.fieldByName(QStringLiteral("Acumulado")).asFloat() > seguinte.toDouble() + 0.0000004)
            throw EErro(QString::fromUtf8("A leitura passa a leitura seguinte do veículo, de acumulado %1")
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(seguinte.toDouble(), 'f', 2)));
        // Marks the row as a typed reading; the window's own select asks for this Tabela value, so
        // the record can be opened here again.
        TabelaEdicao.fieldByName(QString::fromUtf8("Operação")).setValue(QStringLiteral("Leitura"));
        TabelaEdicao.fieldByName(QStringLiteral("Tabela")).setValue(QStringLiteral("REGMARCV"));
    }
}

// Completes a new reading after its insert; a changed one already has its Id_Tabela and returns at
// once.
void TVeiculoLeituraEdicao::AposGravarRegistro()
{
    if (!novo_)
        return;
    // its own key, given by the insert, inside the same transaction
    QVariant id = TabelaEdicao.fieldByName(QStringLiteral("Id_RegMarcV")).value();
    // The field may still be empty after the insert, and the key is then asked of the connection
    // before another statement runs on it.
    if (id.isNull())
        id = TabelaEdicao.lastIdentity();
    db::Dataset d(QStringLiteral("qryIdTabela"));
    d.setConnection(TabelaEdicao.connection());
    // A typed reading is its own source, so reading 812 gets 812 in Id_Tabela. This could not be
    // set earlier, as the key did not exist before the insert.
    d.setSql(QStringLiteral("update RegMarcV set Id_Tabela = :Id where Id_RegMarcV = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.execSQL();
    novo_ = false;
    // The service may hold the history as it was before this reading, and the next calculation has
    // to count it.
    if (Veiculo)
        Veiculo->LimparCache();
}

// The main window becomes the parent, the requester passes to the new window, and the hourglass
// stays until the form has been handed to MostrarForm.
void AbrirVeiculoLeituraEdicao(bool manutencao, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TVeiculoLeituraEdicao(ui::mainWindow(), manutencao, std::move(solicitante));
    MostrarForm(janela);
}
