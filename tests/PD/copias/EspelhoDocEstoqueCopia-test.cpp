// The copies of purchase entries: "Só os não impressos" lists only the documents still to print,
// and registering the print marks as printed exactly the documents the print reached that were
// still waiting, in one transaction.
#include "PD/copias/EspelhoDocEstoqueCopia.h"
#include "Repositorio/core/ModuloDados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/db/Field.h"
#include "platform/report/TextExporter.h"

#include <QCheckBox>
#include <QFile>

namespace copiadeestoque_teste {

class CopiaDeCompras : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (10, 'Madeireira d''Ávila')"), false,
                                             &ModuloDados->Geral));
        executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (1, 'TABUA', 'Tábua', 'M')"));
        // 1 to 3 purchases waiting, printed and without a state; 4 a service note; 5 a plain entry
        for (const char *linha : {"'Entrada', 'I'", "'Simples Faturamento', 'J'", "'Entrada e Serviço', NULL", "'Nota de serviço', 'I'",
                                  "'Entrada', 'I'"})
            executar(QString::fromUtf8("insert into DOCPAG (Tipo, SITIMP, FORNECEDOR, CODDOC, NUMDOC, VALORLCTO) values (%1, 10, 'NF', 1, 100)")
                         .arg(QString::fromUtf8(linha)));
        executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (1, 1, 3, 12.5)"));
    }
    static void executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QString valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asString().trimmed();
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }
    QString estados() const
    {
        QStringList n;
        for (int i = 1; i <= 5; ++i)
            n << valor(QStringLiteral("select coalesce(SITIMP, '-') from DOCPAG where NUMINT = %1").arg(i));
        return n.join(u',');
    }
    // One print as the framework runs it; returns the documents the report reached.
    static QList<int> Imprimir(TEspelhoDocEstoqueCopia &janela, bool ok)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        auto *tela = qobject_cast<TEspelhoDocEstoqueCopiaVisualizacao *>(janela.TelaDeVisualizacao);
        QList<int> lidos;
        tela->Documentos.first();
        for (; !tela->Documentos.eof(); tela->Documentos.next())
            lidos << tela->Documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
        janela.TelaDeVisualizacao->Preparar();
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return lidos;
    }
};

TEST_F(CopiaDeCompras, RegistrarMarcaSoOsImpressosQueAguardavam)
{
    auto *janela = new TEspelhoDocEstoqueCopia(nullptr);
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Emissão de cópia de compras de mercadorias"));
    EXPECT_FALSE(janela->cbxSoNaoImpresso->isChecked());
    EXPECT_FALSE(janela->cbxRegistrarImpressao->isChecked());

    // every purchase kind, not the service note; without registering nothing is asked or marked
    EXPECT_EQ(Imprimir(*janela, true), (QList<int>{1, 2, 3, 5}));
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    // a document without a state is not "not printed"
    janela->cbxSoNaoImpresso->setChecked(true);
    EXPECT_EQ(Imprimir(*janela, true), (QList<int>{1, 5}));

    // registering a print that did not reach the printer, or answering No, marks nothing
    janela->cbxRegistrarImpressao->setChecked(true);
    Imprimir(*janela, false);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    presenter.answers = {ui::ModalResult::No};
    Imprimir(*janela, true);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a impressão dos documentos ?"))) << mostrado().toStdString();
    EXPECT_EQ(estados(), QStringLiteral("I,J,-,I,I"));

    // all purchases printed and Yes: only those that were 'I' become 'J'
    janela->cbxSoNaoImpresso->setChecked(false);
    presenter.answers = {ui::ModalResult::Yes};
    EXPECT_EQ(Imprimir(*janela, true), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(estados(), QStringLiteral("J,J,-,I,J"));
    delete janela;
}

// The copy's lines as text, byte for byte.
TEST_F(CopiaDeCompras, TextoDaCopia)
{
    TEspelhoDocEstoqueCopia janela(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    QFile golden(QStringLiteral("%1/tests/PD/golden/CopiaDeCompras.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
}

// The copy through a text model with items: each document's head and its items, the first nine
// instalments and the accrual entry's lines as numbered fields; a cancel heard inside a
// document leaves it unfinished, and registering then marks only the documents finished before.
TEST_F(CopiaDeCompras, CopiaPorModeloDeTexto)
{
    for (int n = 1; n <= 12; ++n)
        executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR) values (1, '2026-%1-10', %2)").arg(n, 2, 10, QLatin1Char('0')).arg(n));
    executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (3, 1, 1, 4)"));
    executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA) values (1, '2.1.01', 'Fornecedores')"));
    executar(QString::fromUtf8("insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag) values (70, '2026-01-05', 'Provisão', 1)"));
    executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, NUMPLC, A02_CODCTA, A02_D_C, A02_VALOR) values (70, 1, '2.1.01', 'C', 37.5)"));
    testsupport::PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("copia.txt"));
    const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
    auto *janela = new TEspelhoDocEstoqueCopia(nullptr);
    EXPECT_TRUE(janela->PermiteFTO);
    janela->cbxRegistrarImpressao->setChecked(true);
    // the 4th question comes after the first item of document 3
    int perguntas = 0;
    janela->CancelarFTO = [&] { return ++perguntas == 4; };
    janela->DestinoFTO = 1;
    janela->IniciarFTO();
    janela->PrepararFTO();
    // nine numbered instalments, not ten
    EXPECT_NE(janela->ImpressaoFTO->ObterCampoPadrao(QStringLiteral("DOCFINVC"), QStringLiteral("VALOR9"), false), nullptr);
    EXPECT_EQ(janela->ImpressaoFTO->ObterCampoPadrao(QStringLiteral("DOCFINVC"), QStringLiteral("VALOR10"), false), nullptr);
    janela->ImpressaoFTO->DefinirModelo({QStringLiteral("* compras"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("80"),
                                         QStringLiteral("0;0;STR(DOCFIN->NUMDOC,3,0);;3"), QStringLiteral("0;5;STR(DOCFINVC->VALOR9,8,2);;8"),
                                         QStringLiteral("0;15;DOCFINCO->A01_DESCT1;;12"), QStringLiteral("0;30;STR(DOCFINCO->A02_VALOR1,8,2);;8"),
                                         QStringLiteral("-1;0;DOCFINIT->IDENT;;6")});
    janela->FecharDataSets();
    janela->PrepararTelaDeVisualizacao();
    janela->AplicarFiltroNaQueryPrincipal();
    janela->PassarParametros();
    janela->AbrirDataSets();
    janela->AntesDeImprimir();
    janela->ImprimirRegistrosFTO();
    presenter.answers = {ui::ModalResult::Yes};
    janela->AposImprimir(true);
    janela->FecharDataSets();
    janela->FinalizarImpressaoFTO();
    TImpressora::DefinirDialogoDoArquivo(anterior);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a impressão dos documentos ?"))) << mostrado().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
    for (QString &l : linhas)
        l = l.trimmed();
    linhas.removeAll(QString());
    const QString texto = linhas.join(u'|');
    // document 1 with its ninth instalment and its accrual line, its item; 2 without details; 3 cut
    // after its item
    EXPECT_EQ(texto.toStdString(), "1      9.00  Fornecedores      37.50|Tábua|1      0.00                     0.00|"
                                   "1      0.00                     0.00|Tábua");
    // the documents 1 and 2 finished; 3 was cancelled inside, 5 never reached
    EXPECT_EQ(estados(), QStringLiteral("J,J,-,I,I"));
    delete janela;
}

}
