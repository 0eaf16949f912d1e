#include "mainwindow/servicos/AlterarSenha.h"

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNaoDigitada = QStringLiteral("**********");
}

TSenhaOperador::TSenhaOperador(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("SenhaOperador"));
    setWindowTitle(QStringLiteral("Senha: Alteração"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    lblOperador = new QLabel(ModuloDados ? ModuloDados->ObterNomeOperador() : QString(), this);
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    f->addRow(QStringLiteral("Operador:"), lblOperador);
    auto caixa = [this](const QString &nome) {
        auto *e = new QLineEdit(kNaoDigitada, this);
        e->setObjectName(nome);
        e->setEchoMode(QLineEdit::Password);
        e->setProperty("digitada", false);
        connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty("digitada", true); });
        return e;
    };
    edtSenhaAntiga = caixa(QStringLiteral("edtSenhaAntiga"));
    edtSenhaNova = caixa(QStringLiteral("edtSenhaNova"));
    edtSenhaNova2 = caixa(QStringLiteral("edtSenhaNova2"));
    f->addRow(QStringLiteral("De:"), edtSenhaAntiga);
    f->addRow(QStringLiteral("Para:"), edtSenhaNova);
    f->addRow(QString(), edtSenhaNova2);
    l->addLayout(f);
    const TBotoesOKCancelar botoes = MontarBotoesOKCancelar(this, l);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &TSenhaOperador::btnOKClick);
}

bool TSenhaOperador::Digitada(const QLineEdit *caixa) const
{
    return caixa->property("digitada").toBool();
}

void TSenhaOperador::btnOKClick()
{
    if (!Digitada(edtSenhaAntiga) || !Digitada(edtSenhaNova) || !Digitada(edtSenhaNova2)) {
        MensagemErro(QStringLiteral("Você deve informar a senha atual, depois a senha nova e a verificação"));
        return;
    }
    if (edtSenhaNova->text() != edtSenhaNova2->text()) {
        MensagemErro(QStringLiteral("A verificação da nova senha não confere"));
        return;
    }
    if (const QString motivo = MotivoSenhaRecusada(edtSenhaNova->text()); !motivo.isEmpty()) {
        MensagemErro(motivo);
        return;
    }
    done(int(ui::ModalResult::Ok));
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

bool SenhaDeveSerTrocada()
{
    if (!ModuloDados)
        return false;
    try {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select TrocarSenha from OPERADOR where NOME=:NOME"));
        q.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        q.open();
        return !q.isEmpty() && q.field(0).asString() == QLatin1String("S");
    } catch (const std::exception &) {
        return false;
    }
}

bool AlterarSenhaDoOperador(QWidget *dono, bool obrigatoria)
{
    QString antiga, nova;
    int resultado;
    {
        TSenhaOperador dialogo(dono);
        if (obrigatoria)
            dialogo.setWindowTitle(dialogo.windowTitle() + QStringLiteral(" obrigatória"));
        resultado = ui::runModal(&dialogo);
        antiga = dialogo.edtSenhaAntiga->text();
        nova = dialogo.edtSenhaNova->text();
    }
    if (resultado != int(ui::ModalResult::Ok) || !ModuloDados)
        return false;
    ModuloDados->AlterarSenha(antiga, nova);
    // A change that the server accepted is in the connection's string from now on.
    const bool alterada = ObterValorConexao(ModuloDados->Empresa.connectionString(), QStringLiteral("Password")) == nova;
    if (alterada) {
        try {
            // on the operator's own login, which marks only its own row: OPERADOR is the
            // administrators' to write
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setProcedureName(QStringLiteral("SenhaDoOperadorTrocada"));
            q.execProc();
        } catch (const std::exception &) {
            // an operator without a row changed his password all the same
        }
    }
    return alterada;
}
