// The RPA link on a real company: the unlinked transport documents of the RPA's driver in the
// period listed, the marked ones linked to the RPA searched (not to a number typed since), the
// undo twin freeing a marked one; a document linked by another workstation meanwhile fails the
// whole step naming it.
#include "CTE/frete/rpa/MontarVinculoRPACT.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

namespace {

class MontarVinculoRPACT : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (300, 'Motorista'), (301, 'Outro Motorista')"));
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, SERDOC, DATAEMI, VALOR, VALORLCTO, SITPGTO) values "
            "(80, 'RPA', 300, 'RPA ', 7, '1 ', '2026-03-01 00:00:00', 500, 500, 'P'), (81, 'RPA', 301, null, null, null, null, 100, 100, 'P')"));
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, VALOR, VALORLCTO, SITPGTO, CodMotorista, NumintRPA) values "
            "(10, 'Conhecimento de transporte', 'CTE', 1, '2026-03-02 00:00:00', 100, 100, 'P', 300, null), "
            "(11, 'Conhecimento de transporte', 'CTE', 2, '2026-03-02 20:00:00', 50, 50, 'P', 300, null), "
            "(12, 'Conhecimento de transporte', 'CTE', 3, '2026-03-02 00:00:00', 30, 30, 'P', 301, null), "
            "(13, 'Conhecimento de transporte', 'CTE', 4, '2026-03-02 00:00:00', 20, 20, 'P', 300, 81)"));
    }
    static void Marcar(db::Dataset &d, int linha)
    {
        d.first();
        for (int i = 0; i < linha; ++i)
            d.next();
        d.edit();
        d.fieldByName(QStringLiteral("Marca")).setValue(1);
        d.post();
    }
    static QVariant Rpa(int numint)
    {
        return db::firstRow(ModuloDados->Empresa, QStringLiteral("select NumintRPA from DOCREC where NUMINT = :N"), {{"N", numint}}).value(0);
    }
};

// The RPA typed by its number shows its driver; picked from the list, its number is typed. The
// link offers the RPAs no document points to yet, the undo those some document points to.
TEST_F(MontarVinculoRPACT, RPADigitadoMostraOMotorista)
{
    for (const auto &[estornar, rpa] : {std::pair{false, "80"}, std::pair{true, "81"}}) {
        TMontarVinculoRPACT janela(estornar);
        auto *lista = janela.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxRPA"));
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->count(), 1) << estornar;
        EXPECT_TRUE(lista->itemText(0).endsWith(QStringLiteral(" - ") + QLatin1String(rpa))) << lista->itemText(0).toStdString();
        janela.edtRPA->setText(QLatin1String(rpa));
        EXPECT_TRUE(lista->currentText().endsWith(QStringLiteral(" - ") + QLatin1String(rpa))) << lista->currentText().toStdString();
        // the drop-down's columns: driver, driver's number, document, internal number, issue, value
        QStringList titulos;
        for (const QString &linha : lista->Selected)
            titulos << linha.section(u'\t', 2);
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Motorista - RPA"), QString::fromUtf8("Nº Autônomo"), QStringLiteral("Documento"),
                                        QStringLiteral("Interno"), QString::fromUtf8("Emissão"), QStringLiteral("Valor")}));
        db::Dataset *rpas = lista->LookupTable();
        ASSERT_TRUE(rpas);
        rpas->first();
        EXPECT_EQ(rpas->fieldByName(QStringLiteral("Documento")).asString(), estornar ? QString() : QStringLiteral("RPA 7 1"));
        EXPECT_EQ(rpas->fieldByName(QStringLiteral("FORNECEDOR")).value().toInt(), estornar ? 301 : 300);
    }
}

// A clicked title of the list's own orders it, kept for the next search; the filter narrows it.
TEST_F(MontarVinculoRPACT, OrdemEFiltroDaLista)
{
    TMontarVinculoRPACT janela(false);
    janela.edtRPA->setText(QStringLiteral("80"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 2));
    const auto internos = [&janela] {
        QString r;
        for (janela.qryCT.first(); !janela.qryCT.eof(); janela.qryCT.next())
            r += janela.qryCT.fieldByName(QStringLiteral("Interno")).value().toString() + u' ';
        return r;
    };
    janela.Pesquisar(QStringLiteral("Valor"));
    EXPECT_EQ(internos(), QStringLiteral("11 10 "));
    janela.Pesquisar();
    EXPECT_EQ(internos(), QStringLiteral("11 10 "));
    janela.Pesquisar(QStringLiteral("Valor] desc --"));
    EXPECT_EQ(internos(), QStringLiteral("10 11 "));
    janela.memFiltro->setPlainText(QStringLiteral("Valor: 60:"));
    janela.Pesquisar();
    EXPECT_EQ(internos(), QStringLiteral("10 "));
    // code, number and series are one column, ordered and filtered as one
    janela.memFiltro->setPlainText(QStringLiteral("Documento: CTE 2"));
    janela.Pesquisar(QStringLiteral("Documento"));
    EXPECT_EQ(internos(), QStringLiteral("11 "));
    EXPECT_EQ(janela.qryCT.fieldByName(QStringLiteral("Documento")).asString(), QStringLiteral("CTE 2"));
    EXPECT_EQ(janela.Totais.NaoMarcado->text(), QStringLiteral("50,00"));
}

TEST_F(MontarVinculoRPACT, VinculaAoRPAPesquisadoEEstorna)
{
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    {
        TMontarVinculoRPACT janela(false);
        janela.edtRPA->setText(QStringLiteral("80"));
        janela.edtDe->setDate(QDate(2026, 3, 2));
        janela.edtAte->setDate(QDate(2026, 3, 2));
        janela.Pesquisar();
        // the driver's unlinked ones, the last day whole
        ASSERT_EQ(janela.qryCT.recordCount(), 2);
        EXPECT_DOUBLE_EQ(janela.NaoMarcado, 150);
        Marcar(janela.qryCT, 0);
        EXPECT_DOUBLE_EQ(janela.Marcado, 100);
        janela.edtRPA->setText(QStringLiteral("81"));
        janela.btnAplicarClick();
        EXPECT_EQ(Rpa(10).toInt(), 80);
        EXPECT_TRUE(Rpa(11).isNull());
        EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Operação efetuada com sucesso")));
    }
    TMontarVinculoRPACT estorno(true);
    estorno.edtRPA->setText(QStringLiteral("80"));
    estorno.edtDe->setDate(QDate(2026, 3, 2));
    estorno.edtAte->setDate(QDate(2026, 3, 2));
    estorno.Pesquisar();
    ASSERT_EQ(estorno.qryCT.recordCount(), 1);
    Marcar(estorno.qryCT, 0);
    estorno.btnAplicarClick();
    EXPECT_TRUE(Rpa(10).isNull());
    EXPECT_EQ(Rpa(13).toInt(), 81);
}

TEST_F(MontarVinculoRPACT, VinculadoNoMeioTempoNaoGravaNada)
{
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NumintRPA = 81 where NUMINT = 11"));
    try {
        frete::VincularRPA(ModuloDados->Empresa, 80, {10, 11}, false);
        ADD_FAILURE() << "a document linked twice";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("11"))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(Rpa(10).isNull());
    EXPECT_EQ(Rpa(11).toInt(), 81);
    EXPECT_THROW(frete::VincularRPA(ModuloDados->Empresa, 999, {10}, false), EErro);
}

// Link mode takes the driver from the RPA as stored, not from the drop-down: RPA 81 is already
// linked (so not offered) and still lists only its own driver's unlinked documents; a number
// that is no RPA lists every driver's, and linking them to it is refused with nothing written.
TEST_F(MontarVinculoRPACT, RPAForaDaListaPeloMotoristaGravado)
{
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    struct Caso {
        const char *rpa;
        bool naLista;
        const char *documentos;
    };
    for (const Caso &c : {Caso{"80", true, "10 11"}, Caso{"81", false, "12"}, Caso{"999", false, "10 11 12"}}) {
        SCOPED_TRACE(c.rpa);
        TMontarVinculoRPACT janela(false);
        auto *lista = janela.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxRPA"));
        ASSERT_TRUE(lista);
        bool oferecido = false;
        for (int i = 0; i < lista->count(); ++i)
            oferecido = oferecido || lista->itemData(i).toString().trimmed() == QLatin1String(c.rpa);
        EXPECT_EQ(oferecido, c.naLista);
        janela.edtRPA->setText(QLatin1String(c.rpa));
        janela.edtDe->setDate(QDate(2026, 3, 2));
        janela.edtAte->setDate(QDate(2026, 3, 2));
        janela.Pesquisar();
        QStringList listados;
        for (janela.qryCT.first(); !janela.qryCT.eof(); janela.qryCT.next())
            listados << janela.qryCT.fieldByName(QStringLiteral("Interno")).value().toString();
        listados.sort();
        EXPECT_EQ(listados.join(u' '), QLatin1String(c.documentos));
    }
    TMontarVinculoRPACT janela(false);
    janela.edtRPA->setText(QStringLiteral("999"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 2));
    janela.Pesquisar();
    Marcar(janela.qryCT, 0);
    presenter.shown.clear();
    ASSERT_TRUE(janela.btnAplicar->isEnabled());
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("O RPA 999 não foi encontrado"))) << presenter.texts().join(u'\n').toStdString();
    for (int documento : {10, 11, 12})
        EXPECT_TRUE(Rpa(documento).isNull()) << documento;
}

}
