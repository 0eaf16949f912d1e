/*
 * Builds the edit window for one CREDCLI row and, apart from it, reads a customer's credit balance
 * from the database. The window's bound controls share one data source, dtsTabelaEdicao, and the
 * row is selected by ID_CREDITO. The constructor sets the query, binds the controls and lays them
 * out, and only then opens the table and runs the base form's initialisation. The balance function
 * has a query of its own and touches nothing of the window.
 */
#include "Sf/consultas/EdicaoCreditoCliente.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

TEdicaoCreditoCliente::TEdicaoCreditoCliente(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCreditoCliente"));
    setWindowTitle(QString::fromUtf8("Créditos para clientes"));
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint);
    btnOK->hide();
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    // The key limits the table to one credit; no value is given to :CHAVE in this constructor. The
    // columns bound below have to exist in CREDCLI.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CREDCLI"), QStringLiteral("where ID_CREDITO=:CHAVE")});

    const auto rotulo = [this](const QString &texto, QWidget *amigo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(amigo);
        return l;
    };
    // Makes an edit bound to one column. Both names go through fromLatin1, so an accented name in
    // this UTF-8 source would come out wrong.
    const auto edicao = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(QString::fromLatin1(campo));
        return e;
    };
    edtIdCredito = new TDBChave(this);
    edtIdCredito->setObjectName(QStringLiteral("edtIdCredito"));
    edtIdCredito->setAlignment(Qt::AlignRight);
    edtIdCredito->DefinirDataSource(&dtsTabelaEdicao);
    edtIdCredito->SearchField = QStringLiteral("ID_CREDITO");
    edtCliente = edicao("edtCliente", "CLIENTE");
    edtData = new TDBDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("DATA"));
    edtValor = edicao("edtValor", "VALOR");
    edtHistorico = new TDBMemo(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->DefinirDataSource(&dtsTabelaEdicao);
    edtHistorico->DefinirDataField(QStringLiteral("HISTORICO"));

    auto *campos = new QFormLayout;
    campos->addRow(rotulo(QStringLiteral("Identificador"), edtIdCredito), edtIdCredito);
    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Cliente"), edtCliente));
    linha->addWidget(edtCliente);
    linha->addWidget(rotulo(QStringLiteral("Data"), edtData));
    linha->addWidget(edtData);
    linha->addWidget(rotulo(QStringLiteral("Valor"), edtValor));
    linha->addWidget(edtValor);
    campos->addRow(linha);
    campos->addRow(rotulo(QString::fromUtf8("Histórico"), edtHistorico), edtHistorico);
    AreaCliente()->addLayout(campos);
    resize(560, 300);

    // Called by hand once source and field are set, and before the table opens; a new control has
    // to keep that order.
    edtIdCredito->Loaded();
    edtCliente->Loaded();
    edtValor->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

void AbrirEdicaoCreditoCliente(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoCreditoCliente(ui::mainWindow(), std::move(solicitante)));
}

double SaldoCreditoCliente(const QDate &data, int cliente)
{
    db::Dataset q(QStringLiteral("qrySaldoCredito"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select dbo.CalcularSaldoCreditoCliente(:DATA, :CLIENTE) as Saldo"));
    // The day goes as its midnight, 15 March as 15 March 00:00, so reaching the close of the day
    // is left to the database function.
    q.paramByName(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}
