// The issued-notes listing from the stock system's report menu: the period typed, exported to a
// PDF read back: a sale of three items, its products on three lines and the footer's count.
#include "operador/Operador.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// A single test inserts a sale with three items and exports the listing of its period, checking in
// the PDF's text that the note is printed once and its products are all there. The note, its items
// and the products are tied by fixed numbers, 97721 for the note and 9771 to 9773 for the
// products. The period is typed and checked in both fields before the export, so a wrong date
// fails there and not as an empty listing.
class ListagemDeNotasEmitidas : public SuiteConectada {};

TEST_F(ListagemDeNotasEmitidas, TresItensNumaNota)
{
    const QString saida = tmp.caminho(QStringLiteral("notas"));
    ASSERT_TRUE(QDir().mkpath(saida));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('N71', 'Expedição Norte', '001')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (9771, 'PARAF', 'Parafuso sextavado', 'UN'), "
                               "(9772, 'PORCA', 'Porca sextavada', 'UN'), (9773, 'ARRUE', 'Arruela de pressão', 'UN')"));
    // The value of 60 agrees with the items inserted next: 10 × 1 + 10 × 2 + 10 × 3 = 10 + 20 +
    // 30. Both its dates are 12 May, within the period typed.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, CODFIS) values "
                            "(97721, 'Venda', 'S', 'N71', '2026-05-12', '2026-05-12 09:00:00.000', 'P', 'NF', 4455, '1', 60, '5102')"));
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODFIS) values (97721, 9771, 10, 1, '5102'), "
                            "(97721, 9772, 10, 2, '5102'), (97721, 9773, 10, 3, '5102')"));
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Listagem de notas emitidas...")},
                            QStringLiteral("Listagem de notas emitidas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    for (const auto &[nome, texto] : {std::pair{"edtDataini", QStringLiteral("01052026")}, std::pair{"edtDatafim", QStringLiteral("31052026")}}) {
        auto *campo = janela->findChild<QDateEdit *>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        ClicarEm(campo);
        Tecla(Qt::Key_Home);
        // The two shifted steps from the start select the day's two digits, so that typing
        // overwrites them; 01052026 then becomes 1 May 2026.
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    }
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataini"))->date(), QDate(2026, 5, 1));
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDatafim"))->date(), QDate(2026, 5, 31));
    // Kept as a QPointer because the window may be gone after the export; it is then null and the
    // closing click at the end is skipped.
    QPointer<QWidget> aberta(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Notas.pdf"));
    ExportarEmPdf(janela, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // Exactly one match is required: the note has three items, and a listing that repeated its
    // number beside each product would give three.
    EXPECT_EQ(texto.count(QStringLiteral("NF4455")), 1) << texto.toStdString();
    for (const char *produto : {"Parafuso sextavado", "Porca sextavada", "Arruela de pressão"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(produto))) << produto << texto.toStdString();
    // The footer counts items and not notes: one note with three products gives 3.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros: 3"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

}
