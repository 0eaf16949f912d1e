// The BH ISS Digital listing from the services system's "Movimento": the period and the branch
// typed, exported to a PDF read back: a rendered note under its side and the declaration's group.
#include "operador/Operador.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

using namespace operador;

namespace {

// A single test inserts one service note for a new branch, types the period and the branch into
// the listing's window and reads the exported PDF back as text. The branch and its place are made
// by the test itself, so the count of one record holds whatever notes other branches have. Each
// field is left with Tab before the export starts, and the window is closed at the end only if it
// is still there.
class ListagemBHISSDigital : public SuiteConectada {};

TEST_F(ListagemBHISSDigital, NotaDoPeriodoDigitado)
{
    const QString saida = tmp.caminho(QStringLiteral("bhiss"));
    ASSERT_TRUE(QDir().mkpath(saida));
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL) values ('B7', 'Filial Pampulha')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('B71', 'Escritório Pampulha', 'B7')"));
    // The note carries the place B71, not the branch; it answers to branch B7 through the row in
    // LOCAL above. Its date, 20 May, lies inside the period typed below.
    Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, TOTITENS, DESPESAS, ModeloDES30) values "
                               "(97911, 'Nota de serviço', 'B71', '2026-05-20', 'P', 'NFS', 791, 'A', 2000, 100, '1')"));
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("BH ISS Digital"), QStringLiteral("Listagem...")},
                            QStringLiteral("Listagem BH ISS Digital"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // The dates are day, month and year without separators: 01052026 is 1 May 2026 and 31052026 is
    // 31 May.
    for (const auto &[nome, texto] : {std::pair{"edtDataIni", QStringLiteral("01052026")}, std::pair{"edtDataFim", QStringLiteral("31052026")}}) {
        auto *campo = janela->findChild<QDateEdit *>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        ClicarEm(campo);
        Tecla(Qt::Key_Home);
        // Home puts the cursor at the start and the two shifted steps select the first two
        // characters, so the typed digits replace the day instead of being inserted beside it.
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    }
    auto *filial = janela->findChild<QLineEdit *>(QStringLiteral("edtFilial"));
    ASSERT_NE(filial, nullptr);
    ClicarEm(filial);
    Digitar(QStringLiteral("B7"));
    Tecla(Qt::Key_Tab);
    // Checks the date that the field holds, not the keys sent, before the export relies on it.
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataFim"))->date(), QDate(2026, 5, 31));
    // The export may close and delete the window. A QPointer turns null when that happens, so the
    // test at the end can ask about the window without touching a deleted object.
    QPointer<QWidget> aberta(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("BHISS.pdf"));
    ExportarEmPdf(janela, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Venda de serviço"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Gera ISS Digital"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NFS 791 A"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros = 1"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

}
