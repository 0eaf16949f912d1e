// The TAF file from the fiscal system's "Movimento": the period, origins, the head office chosen
// from the branches' lookup (F2), the three registrations and the file typed in "Exportação para
// o Taf - Totvs", the file written and said so.
#include "operador/Operador.h"

#include "Reinf/eventos/Contribuinte.h"
#include "Repositorio/core/ModuloDados.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

using namespace operador;

namespace {

// Works the export window of the fiscal system over one seeded goods entry and reads the file back
// as bytes. The handler of the export window starts two more dialogs, the branches' lookup and the
// file chooser, and registers a handler for each before the key or click that opens it. The
// software house lives outside the fixture: the test sets it at the start and TearDown clears it,
// so that it does not reach tests that run later in the same process.
class ExportacaoTaf : public SuiteConectada {
protected:
    // Runs even when an assertion ends the test early, which a reset at the end of the test body
    // would not.
    void TearDown() override
    {
        reinf::DefinirSoftwareHouse(std::nullopt);
        SuiteConectada::TearDown();
    }
};

TEST_F(ExportacaoTaf, GeradoPelaJanela)
{
    reinf::DefinirSoftwareHouse(reinf::SoftwareHouse{QStringLiteral("98765432000110"), QStringLiteral("Software Exemplo Ltda"),
                                                     QStringLiteral("Suporte"), QStringLiteral("3130001000"), QStringLiteral("suporte@exemplo.com.br")});
    // T9 is the code used in the window and the lookup, TAF9 the one that goes into the file, in
    // T001.
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, Filialtaf, AtividadeEFD, ESTAB) values ('T9', 'Filial do TAF', 'TAF9', '1', '000909')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('T91', 'Depósito TAF', 'T9')"));
    // 911, 912 and 913 are typed as the three registrations, and 914 is the supplier of the
    // document below, with no phone.
    Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE) values (911, 'Contador do TAF', '11122233344', '3133334444'), "
                               "(912, 'Escritório do TAF', '22333444000155', '3132221111'), (913, 'Contato do TAF', '55566677788', '3130002000'), "
                               "(914, 'Fornecedor do TAF', '66777888000199', NULL)"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('T9N', 'Nota do TAF', '01')"));
    // The entry is issued on 2 March and received on 3 March 2026, both inside the period. The two
    // days differ, so the 20260302 checked in T013 can be told to be the issue date.
    Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                               "SERDOC, CODFIS) values (99101, 'E', 914, 'T91', 'T9', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 0, 0, 'P', 'T9N', 9101, '1', '1102')"));
    const QString arquivo = QDir(tmp.caminho(QStringLiteral("taf"))).filePath(QStringLiteral("TAF.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
            DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
            // the head office from the branches' lookup: F2 in its code, the row chosen, OK
            ClicarEm(Campo(janela, QStringLiteral("Matriz")));
            // Has to be registered before F2 is pressed, since the lookup opens from that key
            // press and the field is read right after it.
            respostas.Quando(
                [](QWidget *filiais) {
                    QAbstractItemView *grade = Grade(filiais);
                    ASSERT_NE(grade, nullptr);
                    const QAbstractItemModel *m = grade->model();
                    int linha = -1;
                    // The row is searched by its trimmed code, so neither the order of the
                    // branches nor blanks around the code matter; linha stays -1 when T9 is not
                    // listed.
                    for (int i = 0; i < m->rowCount(); ++i)
                        if (m->index(i, 0).data().toString().trimmed() == u"T9")
                            linha = i;
                    // Inside a lambda the assertion ends just this handler, before OK is pressed,
                    // and not the whole test.
                    ASSERT_GE(linha, 0) << "the branch T9 in the lookup";
                    ClicarNaCelula(grade, linha, m->headerData(0, Qt::Horizontal).toString());
                    Clicar(filiais, QStringLiteral("OK"));
                },
                QStringLiteral("a pesquisa das filiais"));
            Tecla(Qt::Key_F2);
            EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Matriz")))->text(), QStringLiteral("T9"));
            Clicar(janela, QStringLiteral("Notas de Produto"));
            Preencher(janela, QStringLiteral("Cadastro do contador"), QStringLiteral("911"));
            Preencher(janela, QStringLiteral("Cadastro da contabilidade"), QStringLiteral("912"));
            Preencher(janela, QString::fromUtf8("Inscrição no CRC"), QStringLiteral("MG-9"));
            Preencher(janela, QStringLiteral("Contato da empresa para o REINF"), QStringLiteral("913"));
            // the chooser offers the text files first and lets a new name be given
            QStringList filtros;
            QString tituloDoSeletor;
            respostas.Quando(
                [&](QWidget *seletor) {
                    tituloDoSeletor = seletor->windowTitle();
                    // For any other kind of window filtros stays empty, and the comparison below
                    // fails.
                    if (auto *d = qobject_cast<QFileDialog *>(seletor))
                        filtros = d->nameFilters();
                    // Escape closes the chooser without a file; the path is typed in its field
                    // afterwards.
                    Tecla(Qt::Key_Escape);
                },
                QStringLiteral("o seletor do arquivo"));
            Clicar(janela, QStringLiteral("..."));
            EXPECT_EQ(tituloDoSeletor, QString::fromUtf8("Procurar modelo de relatório"));
            EXPECT_EQ(filtros, (QStringList{QStringLiteral("Arquivos texto (*.txt)"), QStringLiteral("Todos os arquivos (*)")}));
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            // the progress window of the run carries the same title and closes by itself
            // without occurrences, however quickly the run goes
            respostas.Deixar(titulo);
            // Both the progress window and the success message are announced before the click that
            // sets them off.
            respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
            Clicar(janela, QStringLiteral("Exportar"));
        },
        QStringLiteral("a janela do TAF"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Exportação TAF - Totvs...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Exportação para o Taf - Totvs"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|T001|TAF9|")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|T002|2|")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n|T003|914|Fornecedor do TAF|")) << bytes.toStdString();
    // Ties the line to the seeded document: supplier 914, series 1, number 9101 and the issue
    // date.
    EXPECT_TRUE(bytes.contains("\r\n|T013|0|00|1|914|00|1||9101|20260302|")) << bytes.toStdString();
}

}
