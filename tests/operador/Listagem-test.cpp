// The categories typed in, then their listing exported to PDF from its options window into a
// file the operator names in the save dialog, and read back from the file.
#include "operador/Operador.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

using namespace operador;

class Listagem : public SuiteConectada {
protected:
    // The save dialog answered as the operator does: the whole path typed over the proposed
    // name, Enter. What it proposed is kept.
    void SalvarComo(const QString &caminho)
    {
        respostas.Quando(
            [this, caminho](QWidget *janela) {
                auto *dialogo = qobject_cast<QFileDialog *>(janela);
                ASSERT_NE(dialogo, nullptr) << janela->metaObject()->className();
                tituloDoDialogo = dialogo->windowTitle();
                auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nome && nome->isVisible()) << "o diálogo não é o do programa";
                proposto = nome->text();
                // The dialog active and its name box focused, as on a screen: its completion
                // otherwise keeps each folder the typing passed through selected.
                ClicarEm(nome);
                DigitarSobre(caminho);
                Tecla(Qt::Key_Return);
                ASSERT_TRUE(Esperar([dialogo] { return !dialogo->isVisible(); }, 3000)) << "o diálogo não aceitou " << caminho.toStdString();
            },
            QStringLiteral("diálogo de salvar"));
    }

    QString tituloDoDialogo;
    QString proposto;
};

TEST_F(Listagem, CategoriasExportadasEmPdfNoArquivoEscolhido)
{
    const QList<std::pair<QString, QString>> categorias = {{QStringLiteral("1"), QStringLiteral("Despesas")},
                                                           {QStringLiteral("1.01"), QStringLiteral("Aluguel")},
                                                           {QStringLiteral("1.02"), QStringLiteral("Energia elétrica")},
                                                           {QStringLiteral("2"), QStringLiteral("Vendas à vista")}};
    DigitarCategorias(categorias);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from EVENTO")).toInt(), categorias.size())
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *listagem = Abrir(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Listagem...")},
                              QStringLiteral("Categoria: Listagem"));
    ASSERT_NE(listagem, nullptr);
    const QString pdf = QDir(tmp.caminho(QStringLiteral("escolhida"))).filePath(QStringLiteral("Categorias.pdf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
    Aba(listagem, QStringLiteral("Exportação"));
    if (QAbstractButton *exportar = Botao(listagem, QStringLiteral("Exportar relatório")); exportar && !exportar->isChecked())
        Clicar(listagem, QStringLiteral("Exportar relatório"));
    Clicar(listagem, QStringLiteral("PDF"));
    // Where the window keeps the file's name of its own, "..." asks for it first.
    if (Botao(listagem, QStringLiteral("...")) != nullptr) {
        SalvarComo(pdf);
        Clicar(listagem, QStringLiteral("..."));
        respostas.Concluir();
        Clicar(listagem, QStringLiteral("Exportar..."));
    } else {
        SalvarComo(pdf);
        Clicar(listagem, QStringLiteral("Exportar..."));
    }
    respostas.Concluir();
    EXPECT_EQ(tituloDoDialogo, QStringLiteral("Nome do arquivo a ser gerado"));
    EXPECT_EQ(proposto, QStringLiteral("Categoria  Listagem"));

    ASSERT_TRUE(Esperar([&] { return QFile::exists(pdf); }, 10000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The options window closes after its export, as after printing.
    EXPECT_EQ(JanelaAberta(*principal, QStringLiteral("Categoria: Listagem")), nullptr);
    const QString texto = TextoDoPdf(pdf);
    // The codes are listed as stored, each beside its description.
    for (const char *linha : {"Categoria: Listagem", "\\b1 .*Despesas", "\\b101 .*Aluguel", "\\b102 .*Energia elétrica",
                              "\\b2 .*Vendas à vista"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
}
