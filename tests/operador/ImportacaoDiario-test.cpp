// The treasury's statement import from the menu: the account, folder and mask typed, the file's
// lines become bank entries and the file moves into "Histórico"; the dialog opens again on the
// choices typed, and the same file put back is refused.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "banking/movimento/ImportacaoDiario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

using namespace operador;

// Drives the statement import twice over the same folder and account, and checks what reaches the
// DIARIO table. Importar does one full pass: it fills the dialog, waits for the progress window to
// finish, hands back the phase text through a pointer and returns the first column of the
// occurrence list. The test first stores the layout that tells the import how to cut each line,
// then writes the statement file, and only then opens the menu. The second pass depends on the
// first, which leaves the file in "Histórico" to be copied back.
class ImportacaoDiarioPeloMenu : public SuiteConectada {
protected:
    void TearDown() override
    {
        // The test turns this on. Turning it off here also covers a test body that an ASSERT ended
        // early, so the setting does not reach later tests.
        DefinirMostrarImportacaoDiario(false);
        SuiteConectada::TearDown();
    }
    // "Movimento" > "Importação...": the three boxes typed over (or only looked at), OK, and the
    // progress window's list read before its OK.
    QStringList Importar(const QString &conta, const QString &pasta, const QString &mascara, QString *fase, QStringList *mostrados = nullptr)
    {
        // Registered before the menu is opened, because the dialog is answered while it is up. The
        // lambda holds references to the arguments, so it must run before Importar returns.
        respostas.Quando(
            [&](QWidget *dialogo) {
                EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Diário: Importação"));
                const std::pair<const char *, QString> campos[] = {{"Conta", conta}, {"Pasta para intercâmbio", pasta},
                                                                   {"Máscara do arquivo de retorno", mascara}};
                for (const auto &[rotulo, texto] : campos) {
                    QWidget *w = Campo(dialogo, QString::fromUtf8(rotulo));
                    ASSERT_NE(w, nullptr) << rotulo << ": " << Rotulos(dialogo).join(u'|').toStdString();
                    // Read before the box is typed over, so the list holds what the dialog opened
                    // with, in the order of campos.
                    if (mostrados)
                        *mostrados << w->property("text").toString();
                    ClicarEm(w);
                    DigitarSobre(texto);
                }
                Clicar(dialogo, QStringLiteral("OK"));
            },
            QStringLiteral("importação"));
        respostas.Quando([](QWidget *) {}, QStringLiteral("evolução"));
        Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Importação...")});
        respostas.Concluir();
        TEvolucao *evolucao = nullptr;
        // ASSERT_TRUE returns without a value, which a function returning QStringList cannot do.
        // The void lambda takes that return, and the null check after it ends Importar.
        [&] {
            ASSERT_TRUE(Esperar([&] {
                // Visible is not enough: Terminado must also be set, or the phase and the list
                // could be read in mid-import.
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *e = qobject_cast<TEvolucao *>(w); e && e->isVisible() && e->Terminado)
                        evolucao = e;
                return evolucao != nullptr;
            }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
        }();
        if (!evolucao)
            return {};
        EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Importação concluída"));
        *fase = evolucao->lblFase->text();
        QStringList ocorrencias;
        auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstLctos"));
        for (int i = 0; lista && i < lista->topLevelItemCount(); ++i)
            ocorrencias << lista->topLevelItem(i)->text(0);
        // OK may destroy the window. QPointer turns null in that case, so the wait accepts a
        // window either hidden or deleted.
        QPointer<TEvolucao> aberta(evolucao);
        Clicar(evolucao, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        return ocorrencias;
    }
};

TEST_F(ImportacaoDiarioPeloMenu, ExtratoViraLancamentosUmaVezSo)
{
    ASSERT_TRUE(ModuloDados);
    DefinirMostrarImportacaoDiario(true);
    const QString troca = tmp.caminho(QStringLiteral("extratos"));
    QDir().mkpath(troca);
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (31, 'Banco do Extrato')"));
    // One field per line, with COPY taking a start counted from 1 and a length. In the first entry
    // line, position 1 is "1", 2 to 11 "10/03/2026", 12 to 14 "DEP", 15 to 20 "000101", 21 "E", 22
    // to 31 the padded "150,00", and the name starts at 32. Moving a column in the sample file
    // means changing these numbers too.
    ModuloDados->GravarOpcoes(IdentificadorDoFormatoDeImportacao(),
                              QString::fromUtf8("LctoVálido=COPY(Linha, 1, 1)::1\nDATALAN=COPY(Linha, 2, 10)\nCODDOC=COPY(Linha, 12, 3)\n"
                                                "NUMDOC=TRIM(COPY(Linha, 15, 6))\nD_C=COPY(Linha, 21, 1)\nVALOR=TRIM(COPY(Linha, 22, 10))\n"
                                                "FAVORECIDO=TRIM(COPY(Linha, 32, 20))\nHISTORICO='Extrato'\nDATAEMI=''\nCHCOMP=''\nCHBANCO=''\nCHAGENCIA=''")
                                  .split(u'\n'));
    {
        // The enclosing block destroys the QFile at its end, which closes it and puts the lines on
        // disk before the import looks for them.
        QFile f(QDir(troca).filePath(QStringLiteral("EXT0301.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0HEADER\r\n"
                "110/03/2026DEP000101E    150,00Cliente Um\r\n"
                "111/03/2026TAR000102S      2,35Banco\r\n");
    }
    EscolherSistema(QStringLiteral("Tesouraria"));
    QString fase;
    EXPECT_EQ(Importar(QStringLiteral("31"), troca, QStringLiteral("EXT*.txt"), &fase), QStringList{});
    // The file has three lines, but the header starts with "0" and not the "1" given for
    // LctoVálido, so two entries are counted.
    EXPECT_EQ(fase, QString::fromUtf8("Foram importados 2 lançamentos"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODCONTA = 31")).toInt(), 2);
    // 150,00 comes with "E" and 2,35 with "S", yet the sum is 152.35 and not 147.65: VALOR is
    // stored without a sign.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DIARIO where CODCONTA = 31")).toDouble(), 152.35);
    EXPECT_TRUE(QFile::exists(QDir(troca).filePath(QString::fromUtf8("Histórico/EXT0301.txt"))));

    // Put back under another name and imported again: the dialog shows what was typed, and the
    // file is refused by its content.
    ASSERT_TRUE(QFile::copy(QDir(troca).filePath(QString::fromUtf8("Histórico/EXT0301.txt")), QDir(troca).filePath(QStringLiteral("EXT0302.txt"))));
    QStringList mostrados;
    const QStringList ocorrencias = Importar(QStringLiteral("31"), troca, QStringLiteral("EXT*.txt"), &fase, &mostrados);
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("31"), troca, QStringLiteral("EXT*.txt")}));
    ASSERT_EQ(ocorrencias.size(), 1);
    // Only the start is compared, since the text after "em" is not fixed by the test. The message
    // names the new file, EXT0302.txt, although the content first came in as EXT0301.txt.
    EXPECT_TRUE(ocorrencias[0].startsWith(QString::fromUtf8("Arquivo 'EXT0302.txt' já foi importado em "))) << ocorrencias[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODCONTA = 31")).toInt(), 2);
}
