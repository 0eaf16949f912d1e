// The registrations a company makes on its first day, typed into the real windows: a branch,
// a city, a cost centre, a tree of categories and a person with a wrong and then a right CNPJ
// and CPF.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

using namespace operador;

// Fills the basic registration windows by label and keyboard, then reads the tables to see what
// was really stored. Several tests hinge on the difference between the text shown with a mask and
// the bare digits kept in the database. Where a window should complain or open another one, the
// answer is registered in respostas before the step that provokes it. The tests on a category's
// code and on its posting rule first type a category "1" to start from.
class Cadastros : public SuiteConectada {};

TEST_F(Cadastros, Filial)
{
    QWidget *filial = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Filial"), QStringLiteral("Edição...")},
                                  QStringLiteral("Filial: Edição"));
    ASSERT_NE(filial, nullptr);
    Preencher(filial, QStringLiteral("Código"), QStringLiteral("1"));
    Preencher(filial, QStringLiteral("Razão Social"), QStringLiteral("Construtora Exemplo Ltda"));
    Preencher(filial, QStringLiteral("Nome Fantasia"), QStringLiteral("Exemplo"));
    // The whole CNPJ in the box of its last six digits is refused, naming the box, never cut.
    respostas.Mensagem(QStringLiteral("\"Estabelecimento\""));
    // The box should hold only the last six digits, 000181, the branch and check digits of this
    // CNPJ. The expected message is registered before this line, because typing the long value is
    // what raises it.
    Preencher(filial, QStringLiteral("Estabelecimento"), QStringLiteral("11.222.333/0001-81"));
    respostas.Concluir(1000);
    // The short value is typed after the refusal, so the saved record also shows that the window
    // remains usable once the message is answered.
    Preencher(filial, QStringLiteral("Estabelecimento"), QStringLiteral("000181"));
    Clicar(filial, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select DESCFIL from FILIAL where FILIAL = 1")).toString(), QStringLiteral("Construtora Exemplo Ltda"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Compared as text, so the leading zeros count: 181 would not pass.
    EXPECT_EQ(Valor(QStringLiteral("select ESTAB from FILIAL where FILIAL = 1")).toString(), QStringLiteral("000181"));
}

// The categories are typed from parent to child. Each code is then looked up without its points,
// so 1.01.001 is searched as 101001; the loop works on copies of the pairs, and stripping the
// points leaves the list unchanged.
TEST_F(Cadastros, ArvoreDeCategorias)
{
    const QList<std::pair<QString, QString>> arvore = {{QStringLiteral("1"), QStringLiteral("Despesas")},
                                                       {QStringLiteral("1.01"), QStringLiteral("Despesas administrativas")},
                                                       {QStringLiteral("1.01.001"), QStringLiteral("Material de escritório")}};
    DigitarCategorias(arvore);
    // The mask's points are shown, not stored.
    for (auto [codigo, descricao] : arvore)
        EXPECT_EQ(Valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '%1'").arg(codigo.remove(u'.'))).toString(),
                  descricao)
            << codigo.toStdString() << ": " << respostas.TextosMostrados().join(u'\n').toStdString();
}

// "Nova" puts the next code in the masked box and the caret in it: the keys typed at once
// replace the suggestion from its start, never fall past its end.
TEST_F(Cadastros, CodigoDigitadoSobreASugestaoDaNova)
{
    // With "1" as the one category typed, the next code at the top level is 2, which the test
    // relies on below.
    DigitarCategorias({{QStringLiteral("1"), QStringLiteral("Despesas")}});
    QWidget *categoria = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")},
                                     QStringLiteral("Categoria: Edição"));
    ASSERT_NE(categoria, nullptr);
    Clicar(categoria, QStringLiteral("Nova"));
    // The focused widget is taken instead of a box found by label, since the caret's position is
    // part of what is tested. The cast gives null if the focus is on something other than a line
    // edit, and the assertion catches that.
    auto *codigo = qobject_cast<QLineEdit *>(Foco());
    ASSERT_TRUE(codigo && !codigo->inputMask().isEmpty()) << "the caret is in the masked code";
    ASSERT_TRUE(codigo->text().startsWith(u'2')) << codigo->text().toStdString() << ": the next code is suggested";
    // A single key must turn the suggested 2 into 3. The caret is not moved first, as that would
    // hide a caret left in the wrong place.
    Digitar(QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    Preencher(categoria, QString::fromUtf8("Descrição"), QStringLiteral("Receitas"));
    Clicar(categoria, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '3'")).toString(), QStringLiteral("Receitas"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The suggested code must not be saved beside, or instead of, the one typed.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from EVENTO where CONTAEV = '2'")).toInt(), 0);
}

// The account of a category's posting rule has the chart at hand: "Pesquisar" on it, in the
// rule's "Contabilização", opens the chart editor.
TEST_F(Cadastros, PlanoDeContasPelaContaDaRegra)
{
    DigitarCategorias({{QStringLiteral("1"), QStringLiteral("Despesas")}});
    QWidget *categoria = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")},
                                     QStringLiteral("Categoria: Edição"));
    ASSERT_NE(categoria, nullptr);
    // The button is found by its object name, and its dialog is answered by the handler below,
    // which must exist before the click.
    QWidget *regra = categoria->findChild<QWidget *>(QStringLiteral("btnContabilizacao"));
    ASSERT_NE(regra, nullptr);
    // Holds the title of the chart's window. It stays empty while the chart has not opened, which
    // serves both the wait and the final check.
    QString editor;
    // Two windows are nested here: the rule's dialog registers the answer for the chart just
    // before asking for it. The outer handler then waits for the title and only afterwards cancels
    // its own dialog, so the chart is dealt with while the dialog beneath it is still open.
    respostas.Quando(
        [this, &editor](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Contabilização"));
            QWidget *conta = dialogo->findChild<QWidget *>(QStringLiteral("edtConta"));
            ASSERT_NE(conta, nullptr);
            respostas.Quando(
                [&editor](QWidget *plano) {
                    editor = plano->windowTitle();
                    Clicar(plano, QStringLiteral("Fechar"));
                },
                QString::fromUtf8("o plano de contas"));
            MenuDeContexto(conta, QStringLiteral("Pesquisar"));
            // Waits up to 3000 ms for the chart. If it never opens, the dialog is still cancelled,
            // and the comparison at the end fails on an empty title.
            Esperar([&editor] { return !editor.isEmpty(); }, 3000);
            Clicar(dialogo, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("a regra de contabilização"));
    ClicarEm(regra);
    respostas.Concluir(500);
    EXPECT_EQ(editor, QString::fromUtf8("Plano de Contas: Edição")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The same box takes a CNPJ for a company and a CPF for a person, and each is tried first with a
// wrong last digit. The name is typed before the number in both cases and is the key by which the
// saved row is found.
TEST_F(Cadastros, PessoaComCnpjECpf)
{
    QWidget *cadastro = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pessoa"), QStringLiteral("Edição...")},
                                    QStringLiteral("Cadastro: Edição"));
    ASSERT_NE(cadastro, nullptr);
    // A company: the name first, then a CNPJ with wrong digits, refused once, then the right one.
    Preencher(cadastro, QStringLiteral("Nome"), QStringLiteral("Fornecedor Exemplo Ltda"));
    respostas.Mensagem(QStringLiteral("CNPJ inválido"));
    // Only the last digit is wrong. For 11.222.333/0001 the first weighted sum is 102, remainder 3
    // by 11, giving 8; the second is 120, remainder 10, giving 1. The valid ending is therefore
    // 81, not 80.
    Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-80"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    // A valid CNPJ brings up an offer to look up the company's data. It is answered "Não", so the
    // test goes on with the name typed by hand.
    respostas.Mensagem(QStringLiteral("Deseja Buscar informações cadastrais"), QStringLiteral("Não"));
    Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    Clicar(cadastro, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPF from CADASTRO where NOMECAD = 'Fornecedor Exemplo Ltda'")).toString(),
              QStringLiteral("11222333000181"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // A person: "CPF" chosen beside the number's box, a wrong CPF refused once, then the right
    // one. The mask's points and dash are shown, not stored.
    Clicar(cadastro, QStringLiteral("Novo"));
    respostas.Concluir(500);
    Preencher(cadastro, QStringLiteral("Nome"), QStringLiteral("Ana Souza"));
    // The choice changes how the number is judged, but the box is still reached by the label
    // "CNPJ" in the lines below.
    Clicar(cadastro, QStringLiteral("CPF"));
    respostas.Mensagem(QStringLiteral("CPF inválido"));
    // Again just the last digit is wrong: for 529.982.247 the sums 295 and 347 leave remainders 9
    // and 6 by 11, giving check digits 2 and 5, so 25 is right and 26 is not.
    Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("529.982.247-26"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("529.982.247-25"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    Clicar(cadastro, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPF from CADASTRO where NOMECAD = 'Ana Souza'")).toString(), QStringLiteral("52998224725"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// Goes through three registrations in one run. The state is entered first because the city typed
// afterwards names it in "UF".
TEST_F(Cadastros, EstadoMunicipioECentroDeCusto)
{
    // The states are rows of one grid in a dialog: Insert gives a new row, "Fechar" keeps it.
    respostas.Quando(
        [](QWidget *estados) {
            // Clicking the grid puts the focus there; the Insert key and the text that follow go
            // to whatever has the focus.
            ClicarEm(Grade(estados));
            Tecla(Qt::Key_Insert);
            Digitar(QStringLiteral("SP"));
            Tecla(Qt::Key_Tab);
            Digitar(QStringLiteral("São Paulo"));
            // The second Tab leaves the name's cell before "Fechar" is clicked, so the typed name
            // is no longer under edit when the dialog closes.
            Tecla(Qt::Key_Tab);
            Clicar(estados, QStringLiteral("Fechar"));
        },
        QStringLiteral("Estados: Edição"));
    // The menu is used directly because the states open in a dialog, answered by the handler
    // above, and not as a window in the work area.
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Estado"), QStringLiteral("Edição...")});
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Estados where Estado = 'SP'")).toString(), QStringLiteral("São Paulo"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *municipio = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Município"), QStringLiteral("Edição...")},
                                     QStringLiteral("Município: Edição"));
    ASSERT_NE(municipio, nullptr);
    Clicar(municipio, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(municipio, QStringLiteral("Código do IBGE"), QStringLiteral("3550308"));
    Preencher(municipio, QStringLiteral("Município"), QStringLiteral("São Paulo"));
    Preencher(municipio, QStringLiteral("UF"), QStringLiteral("SP"));
    Tecla(Qt::Key_Tab);
    Clicar(municipio, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select Cidade from Municípios where CódigoIBGE = 3550308")).toString(), QStringLiteral("São Paulo"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The state is checked apart from the name: a city saved without its UF would pass the check
    // above.
    EXPECT_EQ(Valor(QStringLiteral("select UF from Municípios where CódigoIBGE = 3550308")).toString(), QStringLiteral("SP"));

    // The alphanumeric edition is chosen from the menu because the code typed, ADM, has letters.
    QWidget *centro = AbrirNaArea(*principal, QStringLiteral("Tabela"),
                                  {QStringLiteral("Centro de custo"), QStringLiteral("Edição alfanumérica...")},
                                  QStringLiteral("Centro de Custo: Edição"));
    ASSERT_NE(centro, nullptr);
    Preencher(centro, QStringLiteral("Código"), QStringLiteral("ADM"));
    Preencher(centro, QStringLiteral("Descrição"), QStringLiteral("Administração"));
    Clicar(centro, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select A09_DESCST from LCBA9 where CONTACC = 'ADM'")).toString(), QStringLiteral("Administração"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
