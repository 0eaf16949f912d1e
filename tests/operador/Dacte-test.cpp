// The DACTE from "Movimento" > "Conhecimento de Transporte Eletrônico" > "DACTE..." of the
// transport system: the internal number of an authorised CT-e typed and the print exported to
// PDF, which shows the receipt stub, the parties, the freight and the carried invoice's key.
#include "operador/Operador.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// Seeds an authorised transport document directly in the tables, prints it from the menu and
// searches the text of the resulting PDF. The window is handled in a callback registered before
// the menu item is chosen, and the export runs inside that callback. The file is therefore looked
// for only after the pending replies have finished. The expected strings are formatted forms of
// seeded values, so they check the print's formatting as well as its data.
class Dacte : public SuiteConectada {};

TEST_F(Dacte, OConhecimentoAutorizadoImprimeOSeuDacte)
{
    // RaizCNPJ and ESTAB join into 12345678000191, the same number the access key below carries.
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, RaizCNPJ, AmbienteCTe) values ('08', 'Filial Oito', 'SP', '000191', '12345678', '1')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('081', 'Pátio Oito', '08')"));
    // The document reaches this row through ID_DADOSNFE20 = 9301; the key printed on the DACTE is
    // stored here.
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ, Chave, Protocolo) values "
                            "(9301, '5', '100', '35250312345678000191570010000009311000093015', '135250000093101')"));
    Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, VALORLCTO, TomadorCTE, "
                               "LOCCOLETA, UFColeta, LOCENTREGA, UFEntrega, CST_ICMS, ID_DADOSNFE20) values "
                               "(9301, 'Conhecimento de transporte', '081', '08', '2025-03-10 09:15:00', 'CTE', '1', 931, '5353', 2345.6, '4', "
                               "'Campinas', 'SP', 'Santos', 'SP', '00', 9301)"));
    // The expected 11.222.333/0001-81 is seeded nowhere else: it is digits 7 to 20 of this invoice
    // key.
    Executar(QStringLiteral("insert into docori (NUMINT, CODDOC, NUMDOC, ChaveNFE) values "
                            "(9301, 'NFE', 4321, '35250311222333000181550010000043211000043216')"));
    const QString pasta = tmp.caminho(QStringLiteral("dacte"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString pdf = QDir(pasta).filePath(QStringLiteral("Dacte.pdf"));

    EscolherSistema(QStringLiteral("Transportes"));
    respostas.Quando(
        [&](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("DACTE"));
            Ativar(janela);
            Preencher(janela, QString::fromUtf8("Número interno"), QStringLiteral("9301"));
            // The export may close or destroy the window. The guarded pointer turns null if it is
            // destroyed, and the visibility test covers one that is closed but still alive.
            QPointer<QWidget> aberta(janela);
            ExportarEmPdf(janela, pdf);
            if (aberta && aberta->isVisible())
                Clicar(aberta, QStringLiteral("Fechar"));
        },
        QStringLiteral("a janela do DACTE"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Conhecimento de Transporte Eletrônico"), QStringLiteral("DACTE...")});
    // The allowance is long because the whole export happens while the replies are being
    // concluded.
    respostas.Concluir(20000);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // 2345.6 must print as R$ 2.345,60, and the long string is the seeded key of 44 digits with
    // separators put in. On failure the whole PDF text is shown, to tell a missing value from one
    // formatted differently.
    for (const char *t : {"Declaro que Recebi(emos)", "Filial Oito", "R$ 2.345,60", "Campinas - SP",
                          "35.25.03.12.34.567.800/0191-57-001.000.000-931-100.009.301-5", "11.222.333/0001-81"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

}
