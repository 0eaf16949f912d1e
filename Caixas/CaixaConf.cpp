/*
 * Two dialogs for remote access to the cash desk: one grants or withdraws an operator's
 * permission, the other asks for the folder and login that go into a generated configuration file.
 * The permission grid has no save step, as each tick runs an update on OPERADOR, and listando_
 * tells the operator's ticks from the changes made by filling the grid. The file combines the
 * server and database of the current connection with what was typed;
 * caixas::GerarArquivoConfiguracao produces it.
 */
#include "Caixas/CaixaConf.h"

#include "Caixas/CaixaInfo.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TCaixaConfPastaWebService::TCaixaConfPastaWebService(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CaixaConfPastaWebService"));
    setWindowTitle(QStringLiteral("Gerar arquivo de configuração"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto *linha = new QHBoxLayout;
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    btnPasta = new QPushButton(QStringLiteral("..."), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    linha->addWidget(edtPasta, 1);
    linha->addWidget(btnPasta);
    auto *rotulo = new QLabel(QStringLiteral("Pasta com módulo para conexão"), this);
    rotulo->setBuddy(edtPasta);
    f->addRow(rotulo, linha);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    f->addRow(QStringLiteral("Usuário do caixa remoto"), edtUsuario);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha"), edtSenha);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    // Taken after the widgets and layouts are in place, since an earlier sizeHint would not count
    // them.
    setFixedSize(sizeHint());
    // The password has no such connection because it does not affect the OK button: an empty one
    // is accepted.
    connect(edtPasta, &QLineEdit::textChanged, this, &TCaixaConfPastaWebService::Reavaliar);
    connect(edtUsuario, &QLineEdit::textChanged, this, &TCaixaConfPastaWebService::Reavaliar);
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        // A cancelled folder dialog returns an empty string, and the folder typed before is kept.
        // Setting the text raises textChanged, which re-evaluates OK.
        const QString p = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta com módulo para conexão"), edtPasta->text());
        if (!p.isEmpty())
            edtPasta->setText(p);
    });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // No textChanged has fired yet, so this first call is what disables OK while the fields are
    // empty.
    Reavaliar();
}

void TCaixaConfPastaWebService::Reavaliar()
{
    btnOk->setEnabled(!edtPasta->text().trimmed().isEmpty() && !edtUsuario->text().trimmed().isEmpty());
}

TCaixaConf::TCaixaConf(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("CaixaConf"));
    setWindowTitle(QStringLiteral("Caixa: Configuração"));
    auto *v = new QVBoxLayout(this);
    btnGerar = new QPushButton(QStringLiteral("Gerar arquivo de configuração para acesso remoto"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    v->addWidget(btnGerar);
    v->addWidget(new QLabel(QStringLiteral("Operadores que podem usar caixa remoto"), this));
    grdOperadores = new QTableWidget(0, 3, this);
    grdOperadores->setObjectName(QStringLiteral("grdOperadores"));
    grdOperadores->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Obra"), QStringLiteral("Caixa")});
    grdOperadores->verticalHeader()->hide();
    grdOperadores->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdOperadores, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    botoes->addWidget(btnOk);
    botoes->addStretch();
    v->addLayout(botoes);
    resize(420, 360);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        try {
            GerarArquivoConfiguracao();
        } catch (const std::exception &e) {
            // the window stays for another try
            MostrarExcecaoPadrao(e);
        }
    });
    // a tick is the operator's permission, stored at once
    connect(grdOperadores, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Column 2 holds the tick. Without listando_, the setItem calls of ListarOperadores would
        // write the permissions back while the grid is still being filled.
        if (listando_ || item->column() != 2)
            return;
        try {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("update OPERADOR set Caixa = :C where NOME = :N"));
            d.params()[0].setValue(item->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"));
            // The name as stored, not the trimmed text on display, so that the where matches the
            // row that was read.
            d.params()[1].setValue(item->data(Qt::UserRole));
            d.execSQL();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
            // The failed tick is still on screen, so the list is read again to show the permission
            // the database holds.
            ListarOperadores();
        }
    });
    ListarOperadores();
}

void TCaixaConf::ListarOperadores()
{
    listando_ = true;
    grdOperadores->setRowCount(0);
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select NOME, Obra, Caixa from OPERADOR where Cadastro is not null order by NOME"));
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        const int l = grdOperadores->rowCount();
        grdOperadores->insertRow(l);
        const QString nome = d.field(0).asString().trimmed();
        auto *n = new QTableWidgetItem(nome);
        n->setFlags(n->flags() & ~Qt::ItemIsEditable);
        grdOperadores->setItem(l, 0, n);
        auto *o = new QTableWidgetItem(d.field(1).value().isNull() ? QString() : d.field(1).asString().trimmed());
        o->setFlags(o->flags() & ~Qt::ItemIsEditable);
        grdOperadores->setItem(l, 1, o);
        auto *c = new QTableWidgetItem;
        // Here Qt toggles the box itself through ItemIsUserCheckable, and itemChanged then stores
        // the result; the item is not editable, so no text can be typed beside the box.
        c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        c->setCheckState(d.field(2).asString().trimmed().toUpper() == u"S" ? Qt::Checked : Qt::Unchecked);
        c->setData(Qt::UserRole, d.field(0).value());
        grdOperadores->setItem(l, 2, c);
    }
    listando_ = false;
}

// Returns false only when the folder dialog is not confirmed; a failure while the file is made
// leaves as an exception, which the button's handler shows.
bool TCaixaConf::GerarArquivoConfiguracao()
{
    TCaixaConfPastaWebService pasta(this);
    if (ui::runModal(&pasta) != int(ui::ModalResult::Ok))
        return false;
    TAmpulheta ampulheta;
    const QString conexao = ModuloDados->EmpresaAdm.connectionString();
    caixas::TAcessoDoCaixaRemoto acesso;
    // Server and database are read out of the EmpresaAdm connection string, so the file points at
    // the database in use here and the operator types neither.
    acesso.Servidor = ObterValorConexao(conexao, QStringLiteral("Data Source"));
    acesso.Banco = ObterValorConexao(conexao, QStringLiteral("Initial Catalog"));
    // The login is trimmed, as in the check that enables OK, but the password is taken as typed,
    // because spaces may belong to it.
    acesso.Login = pasta.edtUsuario->text().trimmed();
    acesso.Senha = pasta.edtSenha->text();
    caixas::GerarArquivoConfiguracao(pasta.edtPasta->text(), acesso, LoginAdministrador(acesso.Login));
    return true;
}

void AbrirCaixaConf()
{
    TCaixaConf f(QApplication::activeWindow());
    ui::runModal(&f);
}
