// The payment authorisation from "Movimento" > "Autorização para pagamento...": a payable due
// today found among the unauthorised, ticked and applied, then found again among the authorised.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Turns on the authorisation and the operator's rights in the tables, inserts one payable and
// takes it through the window: searched, ticked, applied and searched again from the other side.
// The parameters are reopened before the window, so that it sees the setting just changed. The
// tables are checked for the new situation and its log entry, and the grid for what each search
// lists and for its column titles.
class AutorizacaoPgto : public SuiteConectada {
protected:
};

TEST_F(AutorizacaoPgto, PagamentoAutorizadoEEncontradoEntreOsAutorizados)
{
    Executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'S'"));
    // The rights are given to the very operator the suite logs in with, found by name.
    Executar(QStringLiteral("update OPERADOR set Autorizador = 'S', Desautorizador = 'S' where NOME = '%1'").arg(OperadorDaSuite()));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (601, 'Fornecedor Seis')"));
    // It starts as 'N', not authorised, and due today.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, SITAUTQUI) "
                            "values ('Comum', 601, 'NF', 61, 'Aluguel', 610, 610, getdate(), getdate(), 'P', 'N')"));
    // The insert gives no number, so the one the database assigned is read back; the log and the
    // grid are checked against it.
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    ModuloDados->ReabrirParametrosEmpresa();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Autorização para pagamento...")},
                                  QString::fromUtf8("Autorização de pagamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QString::fromUtf8("Não"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *lista = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocumentos"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("Fornecedor")), QStringLiteral("Fornecedor Seis"));
    // The click only ticks the row; the table is checked after "Aplicar".
    ClicarNaCelula(lista, 0, QStringLiteral("Autorizado"));
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = %1").arg(numint)).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The log carries the document's number and an empty parcel, as none was inserted: for number
    // 15 the text is "Autorização de pgto|Número=15,Parcela=".
    EXPECT_EQ(Valor(QStringLiteral("select Tipo + '|' + Complemento from RegMov where Tabela = 'DOCPAG'")).toString(),
              QString::fromUtf8("Autorização de pgto|Número=%1,Parcela=").arg(numint));
    // the search after applying, still for "Não", finds it no longer; "Sim" finds it
    EXPECT_EQ(lista->model()->rowCount(), 0);
    // Changing the option is followed by a new search, which must bring back the same document,
    // checked below by its number.
    Clicar(janela, QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(lista, 0, QString::fromUtf8("Número")), QString::number(numint));
    // the list's order column is painted money green; a click on another title moves it there
    EXPECT_EQ(CorDoTitulo(lista, QStringLiteral("Documento")), QColor(192, 220, 192));
    ClicarNoTitulo(lista, QStringLiteral("Fornecedor"));
    respostas.Concluir(300);
    EXPECT_EQ(CorDoTitulo(lista, QStringLiteral("Fornecedor")), QColor(192, 220, 192));
    // An invalid colour means the title has none of its own, so the mark has moved and is not
    // shown on two columns.
    EXPECT_FALSE(CorDoTitulo(lista, QStringLiteral("Documento")).isValid());
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
