// "Movimento" > "Cheques" > "Agrupamento...": the account and document typed, the period left
// open, two outgoing entries chosen and grouped through the dialog under one number, and the
// search run again listing only the entry left out.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QTreeWidget>

using namespace operador;

namespace {

// Groups two of three outgoing entries under one cheque number and checks the result in the table
// and in the list. The entries are inserted first, then found by account and document, selected
// with the keyboard and grouped through a dialog. The dialog and the message after it are given
// their answers before the click that opens them.
class AgrupamentoPeloMenu : public SuiteConectada {
protected:
};

TEST_F(AgrupamentoPeloMenu, DoisLancamentosAgrupadosNumCheque)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco da Praça')"));
    // The document type is inserted only when it is absent, so a database that already has 'CHQ'
    // gets no duplicate.
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) select 'CHQ', 'Cheque', 'Cheque' "
                                              "where not exists (select 1 from DOCUMENT where CODDOC = 'CHQ')"));
    // Each text fills two columns at once: %1 becomes, for example, '2026-03-03', 10, which gives
    // DATALAN and VALOR.
    for (const char *linha : {"'2026-03-03', 10", "'2026-03-05', 20", "'2026-03-04', 30"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, VALOR, CODCONTA, CODDOC, D_C, HISTORICO, TICADO) values (%1, 7, 'CHQ', 'S', 'Fornecedor', 'N')")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QStringLiteral("Agrupamento...")},
                                  QString::fromUtf8("Agrupamento de contas: Seleção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Conta"), QStringLiteral("7"));
    // Typed in small letters although the code is stored as 'CHQ'; the three entries must be found
    // all the same.
    Preencher(janela, QStringLiteral("Documento"), QStringLiteral("chq"));
    Clicar(janela, QStringLiteral("Entre:"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("LstDocs"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    lista->setCurrentItem(lista->topLevelItem(0));
    ClicarEm(lista);
    // Shift+Down extends the selection from the current item to the one below, which gives two
    // entries out of three.
    Tecla(Qt::Key_Down, Qt::ShiftModifier);
    respostas.Concluir(200);
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Gerar agrupamento"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("o diálogo do agrupamento"));
    respostas.Mensagem(QStringLiteral("lctos agrupados como nº 1"));
    Clicar(janela, QStringLiteral("Agrupar..."));
    respostas.Concluir();
    // FAVORECIDO was not filled in by the inserts, so the name found here, that of account 7,
    // comes from the grouping.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ = 1 and FAVORECIDO = 'Banco da Praça'")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The list drops from 3 to 1 before any new search; the repeated search then confirms it from
    // the stored entries.
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    // found again: the search lists only the entry left out
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_EQ(lista->topLevelItemCount(), 1);
}

} // namespace
