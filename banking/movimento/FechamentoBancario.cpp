/*
 * Shows the DataFechamentoBanco field of PEMPRESA in a modal dialog and stores a changed date. The
 * buttons just set the answer; AbrirFechamentoBancario then calls Gravar or Cancelar on the
 * dialog, which is still alive. The dataset serves for display and typing and is not posted:
 * Gravar takes the new value from it, cancels the edit, and writes the date and its log entry in
 * one transaction.
 */
#include "banking/movimento/FechamentoBancario.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "banking/movimento/ComandosBancarios.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

TFechamentoBancario::TFechamentoBancario(QWidget *dono) : QDialog(dono), dtsPempresa(&qryPempresa)
{
    // Tested before the first use of ModuloDados below.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("FechamentoBancario"));
    setWindowTitle(QStringLiteral("Fechamento Bancário"));
    qryPempresa.setConnection(&ModuloDados->EmpresaAdm);
    ModuloDados->LigarDataSet(qryPempresa);
    qryPempresa.setTableName(QStringLiteral("PEMPRESA"));
    qryPempresa.open();

    auto *coluna = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Data de fechamento"), this);
    coluna->addWidget(rotulo);
    edtDataFechamento = new TDBDataHora(this);
    edtDataFechamento->setObjectName(QStringLiteral("edtDataFechamento"));
    edtDataFechamento->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    edtDataFechamento->DefinirDataSource(&dtsPempresa);
    edtDataFechamento->DefinirDataField(QStringLiteral("DataFechamentoBanco"));
    edtDataFechamento->DefinirBotaoCalendario(true);
    rotulo->setBuddy(edtDataFechamento);
    coluna->addWidget(edtDataFechamento);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, coluna);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Accepted);
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
    edtDataFechamento->Loaded();
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

TFechamentoBancario::~TFechamentoBancario() = default;

void TFechamentoBancario::Gravar()
{
    // A date typed and not yet left still goes in; one the field refuses stops here.
    edtDataFechamento->Link()->updateRecord();
    if (!qryPempresa.isEditing())
        return;
    // The stored date typed again changes nothing and is not logged as a closing.
    const db::Field &data = qryPempresa.fieldByName(QStringLiteral("DataFechamentoBanco"));
    // Two nulls are equal, a null and a date differ, and two dates are compared by day, so a
    // different time on the same day is no change.
    if (data.isNull() == data.oldValue().isNull() && (data.isNull() || data.value().toDate() == data.oldValue().toDate())) {
        qryPempresa.cancel();
        return;
    }
    // the date goes through the database's procedure, which checks the operator's right
    const QVariant nova = data.value();
    // The typed value is copied before this, because cancelling restores the stored one in the
    // field that data refers to.
    qryPempresa.cancel();
    db::Connection &conexao = *qryPempresa.connection();
    {
        // commit is reached when both calls have succeeded; an exception from either leaves the
        // block without it, and the dataset is not reopened.
        db::TransactionGuard transacao(conexao);
        // An emptied field travels as an invalid QDate, in the date and in its log entry alike.
        GravarFechamentoBancario(conexao, nova.isNull() ? QDate() : nova.toDate());
        RegistrarFechamentoBancario(conexao, QStringLiteral("Fechamento bancário"), nova.isNull() ? QDate() : nova.toDate());
        transacao.commit();
    }
    // The cancelled row still shows the old date, so it is read again, and the company parameters
    // held by ModuloDados are reopened after it.
    qryPempresa.close();
    qryPempresa.open();
    ModuloDados->ReabrirParametrosEmpresa();
}

void TFechamentoBancario::Cancelar()
{
    if (qryPempresa.isEditing())
        qryPempresa.cancel();
}

void AbrirFechamentoBancario()
{
    // An error raised by Gravar goes on to the caller after the dialog is destroyed.
    TFechamentoBancario dialogo(ui::mainWindow());
    if (ui::runModal(&dialogo) == QDialog::Accepted)
        dialogo.Gravar();
    else
        dialogo.Cancelar();
}
