// "Movimento" > "Exclusão de documentos...": the documents of a filter typed in the filter
// dialog, ordered by a click on a column's title, and one of them deleted.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QTest>

using namespace operador;

namespace {

// Three payable documents are seeded, two of them sharing the history "Lote B", and the single
// test filters, sorts and deletes among them. Their values 20, 10 and 30 identify them throughout,
// and the due dates run opposite to the values of the filtered pair, so a change of order shows in
// row 0.
class ExclusaoDeDocumentos : public SuiteConectada {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it must be called, and before the insert that
        // needs its database.
        SuiteConectada::SetUp();
        Executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote B', 20, '2026-03-01', '2026-02-01', 'P'), "
                                "('Comum', 'Lote B', 10, '2026-03-02', '2026-02-01', 'P'), "
                                "('Comum', 'Outro', 30, '2026-03-03', '2026-02-01', 'P')"));
    }
};

TEST_F(ExclusaoDeDocumentos, FiltradosOrdenadosPeloTituloEUmExcluido)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Exclusão de documentos...")},
                                  QString::fromUtf8("Documentos: Exclusão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the history typed into the filter dialog
    respostas.Quando([](QWidget *dialogo) { FiltrarPor(dialogo, QString::fromUtf8("Histórico"), QStringLiteral("Lote B")); });
    Clicar(janela, QStringLiteral("Filtro"));
    respostas.Concluir(500);
    auto *lista = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocfin"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("Valor")), QStringLiteral("20,00")) << "by due date";
    // The column that orders the list has its title painted in this colour; by default that is the
    // due date.
    EXPECT_EQ(CorDoTitulo(lista, QStringLiteral("Vencimento")), QColor(192, 220, 192));

    ClicarNoTitulo(lista, QStringLiteral("Valor"));
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("Valor")), QStringLiteral("10,00"));
    EXPECT_EQ(CorDoTitulo(lista, QStringLiteral("Valor")), QColor(192, 220, 192));
    // An invalid colour means that the title has none of its own: the mark moved to "Valor" and
    // was not just added there.
    EXPECT_FALSE(CorDoTitulo(lista, QStringLiteral("Vencimento")).isValid());

    // The click makes row 0 current, and after the sorting that is the document of 10. The column
    // clicked plays no part in the choice.
    ClicarNaCelula(lista, 0, QStringLiteral("Pessoa"));
    respostas.Mensagem(QString::fromUtf8("Você confirma a exclusão do documento a pagar"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Excluir"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where VALOR = 10")).toInt(), 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Three less one: the document outside the filter is untouched too.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 2);
    // The list drops the deleted row without "Filtro" being clicked again.
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("Valor")), QStringLiteral("20,00"));
}

} // namespace
