// "Padrão" on a new payable: the supplier typed, his standard entry chosen in the list, the
// document takes its history, value and classification, and saved it is found in the database
// with them, the standard left as it was.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QAbstractItemView>
#include <QLabel>

using namespace operador;

namespace {

// Drives the payables editor through its menu, fields and buttons, then queries the database for
// what was saved. The standard is document 900, seeded with 800 in the document, classification
// and cost-centre tables alike. The test never types a history, value or account, so finding them
// on the new document shows they came from 900. Answers to dialogs are registered in respostas
// before the click that opens them, and Concluir is called after each action before its result is
// read.
class Padrao : public SuiteConectada {};

TEST_F(Padrao, PadraoCopiadoNoPagarEGravado)
{
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC) values ('10', 'Escritório')",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Aluguéis')",
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')",
             "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (70, 'Imob')",
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, HISTORICO, LOCAL, VALOR, VALORLCTO) values (900, 'Padrão', 70, 'Aluguel mensal', '10', 800, 800)",
             "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, '1', 800)",
             "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (900, '1', 'ADM', 800)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The supplier is in two databases under the same number, 70: its name here in Geral, its
    // FORNEC row in Empresa.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (70, 'Imobiliária Sul', 'N')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(janela);
    ASSERT_NE(editor, nullptr);
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Fornecedor"), QStringLiteral("70")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    // A failed assertion ends the test here, before the label is dereferenced and clicked below.
    ASSERT_NE(editor->lblPadrao, nullptr);
    ASSERT_TRUE(editor->lblPadrao->isVisible());
    // Registered before the label is clicked, so the answer is ready when the list appears. The
    // ASSERT lines inside leave only this lambda: a failure is recorded, but the test goes on
    // after the click.
    respostas.Quando(
        [](QWidget *lista) {
            EXPECT_EQ(lista->windowTitle(), QStringLiteral("Padrões para o fornecedor"));
            QAbstractItemView *grade = Grade(lista);
            ASSERT_NE(grade, nullptr);
            ASSERT_EQ(grade->model()->rowCount(), 1);
            ClicarNaCelula(grade, 0, QStringLiteral("HISTORICO"));
            Clicar(lista, QStringLiteral("OK"));
        },
        QString::fromUtf8("Padrões"));
    ClicarEm(editor->lblPadrao);
    respostas.Concluir(1000);
    // Checked in the editor's own dataset before anything is applied, which tells a failed copy
    // from a failed save.
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Aluguel mensal"));
    Preencher(janela, QStringLiteral("Vencimento"), QStringLiteral("10/01/2027"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // With no row the result is an invalid QVariant, which reads as 0 or an empty string, so the
    // comparisons below fail instead of reading a missing row.
    const auto valor = [](const QString &sql) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    };
    // The coalesce keeps documents whose Tipo is null, since a null compared with <> would drop
    // them. If only 900 exists the maximum is null, numint becomes 0 and the next assertion stops
    // the test.
    const int numint = valor(QString::fromUtf8("select max(NUMINT) from DOCPAG where coalesce(Tipo, '') <> 'Padrão'")).toInt();
    ASSERT_GT(numint, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select HISTORICO from DOCPAG where NUMINT=%1").arg(numint)).toString(), QStringLiteral("Aluguel mensal"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT=%1").arg(numint)).toDouble(), 800.0);
    EXPECT_EQ(valor(QStringLiteral("select CONTAEV from DOCPAGEV where NUMDOC=%1").arg(numint)).toString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select CONTACC from DOCPAGCC where NUMDOC=%1").arg(numint)).toString().trimmed(), QStringLiteral("ADM"));
    // Had the classification been moved instead of copied, the count would be 0; had it been added
    // to the standard again, 2.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC=900")).toInt(), 1);
}

} // namespace
