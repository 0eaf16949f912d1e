// "Tabela" > "Plano de contas": the operator makes the new plan the working one in "Seleção...",
// then in "Edição...", under the plan's mask, picks
// the group in the tree, asks for a new account, types its code with the digits only, its
// description and its type, and applies; the account is stored without separators and shows in
// the tree under its group.
#include "operador/Operador.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace operador;

namespace {

// Adds nothing to the connected suite; it gives the tests of the chart of accounts a group name of
// their own.
class PlanoDeContasPeloMenu : public SuiteConectada {};

// Follows a new account from the tree to the database and back. The selection of the plan comes
// first, because the editing window works on the plan chosen there.
TEST_F(PlanoDeContasPeloMenu, ContaNovaSobOGrupo)
{
    // The mask splits a code into levels of one, one and two digits, so 11 is shown as 1.1 and
    // 1101 as 1.1.01.
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    // Codes are stored as digits alone. Both rows are groups, with type S, and the new account is
    // to go under the second.
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    // The answer is set before the menu is used, so it is ready when the selection window opens.
    // The plan inserted above is taken without clicking a row.
    respostas.Quando(
        [](QWidget *selecao) {
            EXPECT_EQ(selecao->windowTitle(), QString::fromUtf8("Plano de Contas: Seleção"));
            Clicar(selecao, QStringLiteral("Selecionar"));
        },
        QString::fromUtf8("a seleção do plano"));
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Plano de contas"), QString::fromUtf8("Seleção...")});
    respostas.Concluir();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Plano de contas"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Plano de Contas: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("grdContas"));
    ASSERT_NE(arvore, nullptr);
    // The path names each level by its masked code, although the items in the tree also show the
    // description after it.
    ClicarNoItem(arvore, {QStringLiteral("1"), QStringLiteral("1.1")});
    Clicar(janela, QStringLiteral("Nova"));
    // Typed without separators. Its first digits, 11, are the code of the group just picked, and
    // that is what places it there.
    Preencher(janela, QStringLiteral("Conta"), QStringLiteral("1101"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Caixa"));
    Preencher(janela, QStringLiteral("Tipo"), QStringLiteral("A"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The query uses the code without dots, so it also fails if the account was stored as 1.1.01.
    EXPECT_EQ(Valor(QStringLiteral("select A01_DESCTA from LCBA1 where NUMPLC = 1 and A01_CODCTA = '1101'")).toString(), QStringLiteral("Caixa"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select A01_TIPCTA from LCBA1 where NUMPLC = 1 and A01_CODCTA = '1101'")).toString(), QStringLiteral("A"));
    // The recursive flag is needed because findItems otherwise looks at the top level alone, and
    // this account is two levels further down. The text joins the masked code and the description.
    const auto achados = arvore->findItems(QStringLiteral("1.1.01 - Caixa"), Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one match: none would make front() below invalid, and two would mean that the
    // account was added twice.
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.front()->parent()->text(0), QStringLiteral("1.1 - Circulante"));
}

// The operator picks an account in the tree, types its referential account of the ECD by its code
// (its description shows beside it) and applies.
TEST_F(PlanoDeContasPeloMenu, ContaReferencialDigitadaMostraADescricao)
{
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    // Here the account 1101 exists from the start and has no referential account yet, so a value
    // found at the end was written by this test.
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D'), (1, '1101', 'Caixa', 'A', 'D')"));
    // The description differs from the account's own, Caixa, so the two cannot be taken for each
    // other in the check. This code is stored with its dots, unlike those of the plan.
    Executar(QString::fromUtf8("insert into PlanoContasReferencial (COD_CTA_REF, Descrição, Tipo) values ('1.01.01', 'Caixa geral', 'A')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    respostas.Quando([](QWidget *selecao) { Clicar(selecao, QStringLiteral("Selecionar")); }, QString::fromUtf8("a seleção do plano"));
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Plano de contas"), QString::fromUtf8("Seleção...")});
    respostas.Concluir();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Plano de contas"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Plano de Contas: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("grdContas"));
    ASSERT_NE(arvore, nullptr);
    ClicarNoItem(arvore, {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.1.01")});
    // The dots are typed, since they are part of the referential code.
    Preencher(janela, QStringLiteral("Conta do Plano Referencial - ECD"), QStringLiteral("1.01.01"));
    Tecla(Qt::Key_Tab);
    auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cbxContaReferencial"));
    ASSERT_NE(lista, nullptr);
    // Read before applying: the description appears as soon as the code's field is left.
    EXPECT_EQ(lista->currentText(), QStringLiteral("Caixa geral"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The account keeps the referential code and not its description, with the dots as typed.
    EXPECT_EQ(Valor(QStringLiteral("select ContaReferencial from LCBA1 where NUMPLC = 1 and A01_CODCTA = '1101'")).toString(),
              QStringLiteral("1.01.01"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
