// The administrator's entities window: an entity (the colours) chosen and opened with Enter, a Pascal
// calculation made on its table through the popup and named in place, a field bound to it,
// the calculation activated and deleted after the question; the colours' own customisation row
// made from its node.
#include "operador/Operador.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace operador;

// Works the entities window through its tree, with the popup menus opened over the nodes, and
// checks each step both in the tree and in the tables behind it. The helpers find a node by the
// texts on its path, give the point where its popup opens and read a column of the procedure made
// for COR. Both tests start by opening COR and waiting for its "Campos" node, since nothing can be
// clicked before the tree is filled.
class EntidadesDaCustomizacao : public SuiteDoAdministrador {
protected:
    // Walks down from the first top-level item, taking at each level the first child whose text
    // equals the next part. The root is not part of the path, and an empty path gives the root
    // itself. A missing part, or an empty tree, gives null, which lets callers poll with it while
    // the tree is still filling.
    static QTreeWidgetItem *No(QTreeWidget *arvore, const QStringList &caminho)
    {
        QTreeWidgetItem *no = arvore->topLevelItem(0);
        for (const QString &parte : caminho) {
            QTreeWidgetItem *achado = nullptr;
            for (int i = 0; no && i < no->childCount() && !achado; ++i)
                if (no->child(i)->text(0) == parte)
                    achado = no->child(i);
            no = achado;
        }
        return no;
    }
    // The node is scrolled into view first, because visualItemRect answers in viewport coordinates
    // and those are where the popup is asked for. The node must not be null.
    static QPoint Ponto(QTreeWidget *arvore, QTreeWidgetItem *no)
    {
        arvore->scrollToItem(no);
        return arvore->visualItemRect(no).center();
    }
    // The column name goes straight into the statement. A NULL comes back as "<null>", so that a
    // failure message tells it from an empty text.
    QString Procedimento(const QString &coluna) const
    {
        const QVariant v = Valor(QStringLiteral("select %1 from PrgAgr where Tabela='COR'").arg(coluna));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST_F(EntidadesDaCustomizacao, UmCalculoFeitoNomeadoLigadoAtivadoEExcluido)
{
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Customização"), QStringLiteral("Entidades")},
                            QStringLiteral("Customização: Entidades"));
    ASSERT_NE(janela, nullptr);
    auto *entidade = janela->findChild<QComboBox *>(QStringLiteral("edtNome"));
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("tvObjTabela"));
    ASSERT_TRUE(entidade && arvore);

    // The entity typed into its list and opened with Enter.
    Ativar(entidade);
    Digitar(QStringLiteral("COR"));
    ASSERT_EQ(entidade->currentText(), QStringLiteral("COR"));
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return No(arvore, {QStringLiteral("Campos")}) != nullptr; }, 3000)) << "the entity did not open";
    QTreeWidgetItem *campos = No(arvore, {QStringLiteral("Campos")});
    ASSERT_GT(campos->childCount(), 0);
    // The field is kept by its text, not its node; later steps look nodes up again by path, so
    // they do not depend on the tree keeping the same items after a change.
    const QString campo = campos->child(0)->text(0);

    // A new Pascal calculation, its name typed at once over the one proposed.
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Novo procedimento"), QStringLiteral("Cálculo"), QStringLiteral("Pascal")},
                   Ponto(arvore, arvore->topLevelItem(0)));
    // The row already exists under the proposed name before anything is typed; the naming that
    // follows is a change to it.
    EXPECT_EQ(Procedimento(QStringLiteral("Nome")), QStringLiteral("CalculoEmCOR"));
    // The in-place editor is a line edit created inside the viewport, and keys sent before it
    // exists would not reach it.
    ASSERT_TRUE(Esperar([&] { return arvore->viewport()->findChild<QLineEdit *>() != nullptr; }, 3000))
        << "the new procedure's name is not open for editing";
    // Selecting everything makes the typing replace the proposed name instead of adding to it.
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Digitar(QStringLiteral("Desconto da cor"));
    Tecla(Qt::Key_Return);
    // The name is stored as an identifier: "Desconto da cor" loses its spaces and gains capitals,
    // giving "DescontoDaCor". That is the name the tree and the popup use from here on.
    EXPECT_TRUE(Esperar([&] { return Procedimento(QStringLiteral("Nome")) == u"DescontoDaCor"; }, 3000))
        << Procedimento(QStringLiteral("Nome")).toStdString();
    const QStringList caminho{QStringLiteral("Procedimentos"), QStringLiteral("Cálculo"), QStringLiteral("Pascal"),
                              QStringLiteral("DescontoDaCor")};
    ASSERT_NE(No(arvore, caminho), nullptr);

    // A field of the entity bound to it through the field's popup.
    MenuDeContexto(arvore->viewport(),
                   {QStringLiteral("Usar como parâmetro"), QStringLiteral("COR/Cálculo/Pascal/DescontoDaCor")},
                   Ponto(arvore, No(arvore, {QStringLiteral("Campos"), campo})));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgrPar where Tabela='COR' and Campo='%1' and Tipo='Entrada'").arg(campo)).toInt(), 1);
    // The bound field also shows under the calculation's own node, as table and field joined by a
    // dot.
    EXPECT_NE(No(arvore, caminho + QStringList{QStringLiteral("COR.") + campo}), nullptr);

    MenuDeContexto(arvore->viewport(), {QStringLiteral("Ativar")}, Ponto(arvore, No(arvore, caminho)));
    // Activating sets two columns at once, read here as one text, so a failure shows both.
    EXPECT_EQ(Procedimento(QStringLiteral("Status")) + u'/' + Procedimento(QStringLiteral("Depuracao")), QStringLiteral("Ativo/Sim"));

    // The answer has to be waiting before "Excluir" is clicked, because the click raises the
    // question.
    respostas.Mensagem(QStringLiteral("Você confirma a exclusão deste procedimento ?"), QStringLiteral("Sim"));
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Excluir")}, Ponto(arvore, No(arvore, caminho)));
    respostas.Concluir();
    // The counts have no filter: both tables must end up empty, the parameter bound above gone
    // with its procedure. The "Procedimentos" node goes too once nothing is left under it.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgrPar")).toInt(), 0);
    EXPECT_EQ(No(arvore, {QStringLiteral("Procedimentos")}), nullptr);
}

// "Editar" on a dictionary table's node (the colours, with no customisation row yet): "Nova
// tabela" with the name fixed; a description typed and OK write the table's row, its key the
// dictionary's.
TEST_F(EntidadesDaCustomizacao, ATabelaDoDicionarioGanhaSuaLinhaPeloEditar)
{
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Customização"), QStringLiteral("Entidades")},
                            QStringLiteral("Customização: Entidades"));
    ASSERT_NE(janela, nullptr);
    auto *entidade = janela->findChild<QComboBox *>(QStringLiteral("edtNome"));
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("tvObjTabela"));
    ASSERT_TRUE(entidade && arvore);
    Ativar(entidade);
    Digitar(QStringLiteral("COR"));
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return No(arvore, {QStringLiteral("Campos")}) != nullptr; }, 3000)) << "the entity did not open";

    // Set from inside the dialog's handler and checked after it. It starts false, so a dialog that
    // never opened fails the test as well.
    bool nomeFixo = false;
    respostas.Quando(
        [&](QWidget *dialogo) {
            auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("edtNome"));
            auto *descricao = dialogo->findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
            ASSERT_TRUE(nome && descricao);
            // Two conditions in one: the name is already filled in with COR, and the operator
            // cannot change it.
            nomeFixo = nome->text() == u"COR" && !nome->isEnabled();
            ClicarEm(descricao);
            Digitar(QStringLiteral("Cores dos veículos"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("Nova tabela"));
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Editar")}, Ponto(arvore, arvore->topLevelItem(0)));
    respostas.Concluir();
    EXPECT_TRUE(nomeFixo) << "the dictionary's name is given, not typed";
    // INDICES must stay null: only the description was given, and the row should claim nothing
    // about indexes.
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from TabAgr where NOME='COR' and INDICES is null")).toString(),
              QStringLiteral("Cores dos veículos"));
    EXPECT_FALSE(Valor(QStringLiteral("select CHAVE from TabAgr where NOME='COR'")).toString().isEmpty());
}
