// A second operator: the administrator makes a group with a few rights and an operator in it,
// who logs in with the first password shown once, replaces it as asked, sees only the group's
// items enabled, and logs in again with his own password.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QRegularExpression>
#include <QTreeView>

using namespace operador;

namespace {

const QString kOperador = QStringLiteral("joana");
const QString kGrupo = QStringLiteral("CADASTRO");
const QString kNovaSenha = QStringLiteral("Joana-2026-nova");

}

class Operadores : public SuiteDoOperador {
protected:
    // The login dialog's answer, queued before what the login brings up after it.
    void Identificar(const QString &usuario, const QString &senha)
    {
        respostas.Quando(
            [usuario, senha](QWidget *login) {
                Preencher(login, QStringLiteral("Seu nome"), usuario);
                Preencher(login, QStringLiteral("Sua senha"), senha);
                Clicar(login, QStringLiteral("OK"));
            },
            QStringLiteral("login de %1 com %2").arg(usuario, senha));
    }
    void Conectar() { Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Conectar...")}); }
};

TEST_F(Operadores, SegundoOperadorTrocaASenhaEVeSoOsItensDoGrupo)
{
    Iniciar();
    Entrar();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);

    // The group, with the right to edit the categories and nothing else.
    QWidget *grupo = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Operadores"), QStringLiteral("Grupo...")},
                                 QStringLiteral("Grupo de operadores: Edição"));
    ASSERT_NE(grupo, nullptr);
    Preencher(grupo, QStringLiteral("Nome"), kGrupo);
    Tecla(Qt::Key_Tab);
    Preencher(grupo, QStringLiteral("Descrição"), QStringLiteral("Cadastros"));
    // The menu's tree beside the list of systems.
    QTreeView *arvore = nullptr;
    for (int i = 0; QAbstractItemView *g = Grade(grupo, i); ++i)
        if (!arvore)
            arvore = qobject_cast<QTreeView *>(g);
    ASSERT_NE(arvore, nullptr);
    ClicarNoItem(arvore, {QStringLiteral("Opções do menu"), QStringLiteral("Tabela"), QStringLiteral("Categoria"), QStringLiteral("Edição")});
    Tecla(Qt::Key_Space);
    Clicar(grupo, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select NOME from GRPOPD where CODIGO = '%1'").arg(kGrupo)).toString(), QStringLiteral("Cadastros"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // One item checked is one right.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Permiss where Grupo = '%1'").arg(kGrupo)).toInt(), 1);

    // The operator in it, with a login of the server's own: its first password is shown once.
    QWidget *operador = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"),
                                    {QStringLiteral("Operadores"), QStringLiteral("Edição...")}, QStringLiteral("Operador: Edição"));
    ASSERT_NE(operador, nullptr);
    Clicar(operador, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(operador, QStringLiteral("Nome"), kOperador);
    Preencher(operador, QStringLiteral("Grupo"), kGrupo);
    Tecla(Qt::Key_Tab);
    // the person he is, by the number of his registration: its name comes beside it
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (4712, 'Maria Souza')"));
    Preencher(operador, QStringLiteral("Cadastro"), QStringLiteral("4712"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *nome = operador->findChild<QComboBox *>(QStringLiteral("cbxCadastro"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->currentText(), QStringLiteral("Maria Souza"));
    Clicar(operador, QStringLiteral("Criar usuário"));
    respostas.Mensagem(QStringLiteral("Criar o usuário '%1'").arg(kOperador), QStringLiteral("Sim"));
    respostas.Mensagem(QStringLiteral("Usuário foi criado com a senha"));
    Clicar(operador, QStringLiteral("Aplicar"));
    respostas.Concluir();
    QString primeira;
    for (const QString &t : respostas.TextosMostrados())
        if (const auto m = QRegularExpression(QStringLiteral("criado com a senha '([^']+)'")).match(t); m.hasMatch())
            primeira = m.captured(1);
    ASSERT_FALSE(primeira.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select GRUPO from OPERADOR where NOME = '%1'").arg(kOperador)).toString(), kGrupo);
    EXPECT_EQ(Valor(QStringLiteral("select Cadastro from OPERADOR where NOME = '%1'").arg(kOperador)).toInt(), 4712);

    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
    ASSERT_EQ(ModuloDados, nullptr);

    // The first login asks for a new password before anything else.
    Identificar(kOperador, primeira);
    respostas.Quando(
        [primeira](QWidget *senha) {
            EXPECT_EQ(senha->windowTitle(), QStringLiteral("Senha: Alteração obrigatória"));
            Preencher(senha, QStringLiteral("De"), primeira);
            Preencher(senha, QStringLiteral("Para"), kNovaSenha);
            Tecla(Qt::Key_Tab);
            Digitar(kNovaSenha);
            Clicar(senha, QStringLiteral("OK"));
        },
        QStringLiteral("troca da senha"));
    Conectar();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select TrocarSenha from OPERADOR where NOME = '%1'").arg(kOperador)).toString(), QStringLiteral("N"));

    // Only the group's items are enabled; the others say why not.
    struct Item {
        QString menu;
        QStringList caminho;
        bool habilitado;
        QString dica;
    };
    const Item itens[] = {
        {QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")}, true, {}},
        {QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Listagem...")}, false,
         QStringLiteral("Operador sem permissão para esta opção")},
        {QStringLiteral("Tabela"), {QStringLiteral("Filial"), QStringLiteral("Edição...")}, false,
         QStringLiteral("Operador sem permissão para esta opção")},
        {QStringLiteral("Banco de Dados"), {QStringLiteral("Operadores"), QStringLiteral("Edição...")}, false,
         QStringLiteral("Operador sem permissão para esta opção")},
    };
    for (const Item &i : itens) {
        SCOPED_TRACE((i.menu + u' ' + i.caminho.join(u'>')).toStdString());
        QAction *a = ItemDoMenu(*principal, i.menu, i.caminho);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), i.habilitado);
        if (!i.habilitado) {
            EXPECT_EQ(a->toolTip(), i.dica);
        }
    }
    QWidget *categoria = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")},
                                     QStringLiteral("Categoria: Edição"));
    EXPECT_NE(categoria, nullptr);
    // The blank category an empty table opens with is nothing to ask about on the way out.
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
    respostas.Concluir(300);
    ASSERT_EQ(ModuloDados, nullptr);

    // The first password is gone; the new one enters without another change.
    Identificar(kOperador, primeira);
    respostas.Mensagem(QStringLiteral("Falha de logon do usuário '%1'").arg(kOperador));
    Identificar(kOperador, kNovaSenha);
    Conectar();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(ItemDoMenu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")})->isEnabled());
}
