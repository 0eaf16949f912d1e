// The copies of purchase entries: "Só os não impressos" lists only the documents still to print,
// and registering the print marks as printed exactly the documents the print reached that were
// still waiting, in one transaction.
#include "PD/copias/EspelhoDocEstoqueCopia.h"
#include "Repositorio/core/ModuloDados.h"
#include "support/ModuloConectado.h"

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

}
