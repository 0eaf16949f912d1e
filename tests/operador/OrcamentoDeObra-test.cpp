// The planner creates a works budget through the budget menu: a name and a base date typed, saved
// under the next works number, and found again by that number. With a new quotation he prices an
// input in every composition of the budget and replaces another one everywhere.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

class OrcamentoDeObra : public SuiteConectada {};

TEST_F(OrcamentoDeObra, OrcamentoCriadoEEncontrado)
{
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Nome"), QString::fromUtf8("Escola Municipal")}, {QStringLiteral("Data base"), QStringLiteral("01/03/2024")}});
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    const int numero = Valor(QString::fromUtf8("select max([Número]) from Obra where Nome = 'Escola Municipal' and Tipo = 'Orçamento'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *chave = janela->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
    ASSERT_NE(chave, nullptr);
    EXPECT_EQ(chave->text(), QString::number(numero));
    Clicar(janela, QStringLiteral("Limpar"));
    respostas.Concluir(300);
    EXPECT_EQ(chave->text(), QString());
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QString::number(numero)}});
    respostas.Concluir(300);
    auto *nome = janela->findChild<QLineEdit *>(QStringLiteral("edtNome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QString::fromUtf8("Escola Municipal")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

TEST_F(OrcamentoDeObra, CotacaoESubstituicaoEmTodasAsComposicoes)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio) values (9, 'Creche', 'Orçamento', '2024-03-01')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (46, 'Cimento', 'CI-9', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (47, 'Areia', 'AR-9', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (48, 'Brita', 'BR-9', 'Material', 'N')"));
    for (const char *codigo : {"01", "02"})
        Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Produção\") values (9, '%1', 'Concreto %1', 10, 1)").arg(QString::fromUtf8(codigo)));
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) select Identificador, 46, 3, 20 from \"ServiçosObra\" where Obra = 9"));
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) select Identificador, 47, 1, 5 from \"ServiçosObra\" where Obra = 9"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("9")}});
    respostas.Concluir(300);

    // the cement at 22 in both compositions; the sand, found by typing its code, replaced by gravel
    respostas.Quando(
        [](QWidget *cotacao) {
            QAbstractItemView *insumos = Grade(cotacao, 0);
            ASSERT_NE(insumos, nullptr);
            ASSERT_EQ(insumos->model()->rowCount(), 2);
            ClicarEm(cotacao->findChild<QLineEdit *>(QStringLiteral("edtPesquisa")));
            Digitar(QStringLiteral("ci"));
            ClicarNaCelula(insumos, insumos->currentIndex().row(), QStringLiteral("Novo valor"));
            Digitar(QStringLiteral("22"));
            Tecla(Qt::Key_Return);
            ClicarEm(cotacao->findChild<QLineEdit *>(QStringLiteral("edtPesquisa")));
            DigitarSobre(QStringLiteral("ar"));
            Clicar(cotacao, QStringLiteral("Substituir o insumo selecionado"));
            Clicar(cotacao, QStringLiteral("Alterar registrando esta data"));
        },
        QString::fromUtf8("cotação"));
    respostas.Quando(
        [](QWidget *participacao) {
            EXPECT_EQ(participacao->windowTitle(), QString::fromUtf8("Participação do insumo Areia em "));
            Preencher(participacao, QStringLiteral("Substituir por"), QStringLiteral("48"));
            Clicar(participacao, QStringLiteral("Substituir"));
        },
        QString::fromUtf8("participação"));
    respostas.Mensagem(QString::fromUtf8("Substituir este insumo em todas as composições ?"), QStringLiteral("Sim"));
    Clicar(janela, QString::fromUtf8("Alterar cotação"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 46 and Valor = 22")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 47")).toInt(), 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 48")).toInt(), 2);
}

}
