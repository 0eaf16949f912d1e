// The desk on a real company against the stub: the four filter boxes as a table of cases over
// rows of every state, "Desconhecimento do documento" answered No calling nothing, and a second
// query within the hour refused by the error box with nothing asked; each grid row in its own colours.
#include "AutoridadeDFe.h"
#include "dfe/balcao/BuscaDFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "Repositorio/core/Segredos.h"
#include "dfe/balcao/EstadosDoDFe.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include "support/ModuloConectado.h"

namespace {

using namespace testdfe;

// Every test here starts from a single branch, '01', with a usable certificate. The tests write
// rows straight through `ModuloDados->Empresa`, then drive the desk as a user would, through its
// edits, check boxes and buttons. They judge the result by `qryPesquisa`, by the boxes `presenter`
// recorded and, where the stub runs, by the calls it counted.
class BuscaDFe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked again here before `ModuloDados` is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        const auto &c = testsupport::CertificadoDoTitular();
        // The branch row holds a path, not the certificate itself, so the bytes must exist as a
        // file before the row points to them.
        QFile p12(tmp.caminho(QStringLiteral("filial01.pfx")));
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(c.Pkcs12);
        p12.close();
        // Leaves '01' as the only branch, which the update below relies on: it has no where
        // clause.
        Executar(QStringLiteral("delete from FILIAL"));
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values "
                                "('01', 'Matriz', 'MG', '12345678', '000191', '2')"));
        db::Params p;
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(p12.fileName());
        // The password goes into the row encrypted by `CifrarSegredo`, not as plain text.
        p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(c.Senha));
        ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha"), p);
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // The NSUs the list shows.
    static QStringList NSUs(dfe::TBuscaDFe &b)
    {
        // Walks the desk's own dataset and leaves it at eof, so a test that needs a certain
        // current row has to locate it afterwards.
        QStringList r;
        for (b.qryPesquisa.first(); !b.qryPesquisa.eof(); b.qryPesquisa.next())
            r << b.qryPesquisa.fieldByName(QStringLiteral("NSU")).value().toString();
        return r;
    }
};

TEST_F(BuscaDFe, FiltrosDaLista)
{
    // Ages count back from the date `ObterDataServidor` gives, so row 7 is 91 days old on whatever
    // day the test runs.
    const QDate hoje = ModuloDados->ObterDataServidor();
    // NSU 1 pending, 2 acknowledged, 3 cancelled, 4 denied, 5 without status, 6 entered, 7 old
    struct Linha {
        int nsu;
        // A null pointer here becomes SQL null in the insert, which is different from the stored
        // "N" or "A".
        const char *ciencia, *status;
        int dias;
    };
    // Rows 2 and 6 carry the same values; only the DOCPAG row inserted below tells them apart. Row
    // 7 is one day past the 90-day limit, the others are well inside it.
    const Linha linhas[] = {{1, "N", "A", 1}, {2, "S", "A", 1}, {3, "N", "C", 1}, {4, "S", "D", 1}, {5, nullptr, nullptr, 1}, {6, "S", "A", 1}, {7, "N", "A", 91}};
    for (const Linha &l : linhas)
        Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, Ciencia, Status, [Emissão]) values ('01', %1, '%2', '55', %3, %4, '%5')")
                     .arg(l.nsu)
                     .arg(Chave(kFornecedor, l.nsu))
                     .arg(l.ciencia ? QStringLiteral("'%1'").arg(QString::fromLatin1(l.ciencia)) : QStringLiteral("null"))
                     .arg(l.status ? QStringLiteral("'%1'").arg(QString::fromLatin1(l.status)) : QStringLiteral("null"))
                     .arg(hoje.addDays(-l.dias).toString(QStringLiteral("yyyy-MM-dd"))));
    // A payable with the same key is what makes row 6 count as entered; nothing in its DFe row
    // says so.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, ChaveNFE) values (9006, '%1')").arg(Chave(kFornecedor, 6)));

    dfe::TBuscaDFe balcao(nullptr);
    balcao.edtFilial->setText(QStringLiteral("01"));
    // `setText` does not make the field lose focus, so the exit handler is called by hand for the
    // desk to take the branch.
    balcao.edtFilialExit();
    struct Caso {
        QCheckBox *caixa;
        const char *nsus;
    };
    // Null counts as not acknowledged and as not cancelled: row 5 stays under both `cbxSemCiencia`
    // and `cbxNaoCanceladas`. The latter drops denied notes too, so both 3 ("C") and 4 ("D") go.
    const Caso casos[] = {
        {nullptr, "1 2 3 4 5 6 7"},
        {balcao.cbxNaoLancadas, "1 2 3 4 5 7"},
        {balcao.cbxSemCiencia, "1 3 5 7"},
        {balcao.cbxNaoCanceladas, "1 2 5 6 7"},
        {balcao.cbx90Dias, "1 2 3 4 5 6"},
    };
    for (const Caso &c : casos) {
        // Sets all four boxes each time, which also clears the one left by the previous case. With
        // a null `caixa` no box matches and all end up unchecked.
        for (QCheckBox *b : {balcao.cbxNaoLancadas, balcao.cbxSemCiencia, balcao.cbxNaoCanceladas, balcao.cbx90Dias})
            b->setChecked(b == c.caixa);
        balcao.btnPesquisar->click();
        // Comparing the joined text checks the order of the rows as well as which ones are listed.
        EXPECT_EQ(NSUs(balcao).join(u' ').toStdString(), c.nsus) << (c.caixa ? c.caixa->text().toStdString() : "sem filtro");
    }
    // the entered row shows its document
    balcao.cbxNaoLancadas->setChecked(false);
    // `cbx90Dias` is still checked from the last case; rows 3 and 6 are one day old, so both
    // remain in the list.
    balcao.btnPesquisar->click();
    ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NSU"), 6));
    EXPECT_EQ(balcao.qryPesquisa.fieldByName(QStringLiteral("Numint")).value().toInt(), 9006);
    ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NSU"), 3));
    EXPECT_EQ(balcao.qryPesquisa.fieldByName(QString::fromUtf8("Situação")).asString(), QStringLiteral("Cancelado"));
}

TEST_F(BuscaDFe, DesconhecimentoSemConfirmarEConsultaNaMesmaHora)
{
    AutoridadeDFe autoridade;
    const QString chave = Chave(kFornecedor, 11);
    autoridade.Distribuicao(RetDistribuicao(138, QStringLiteral("11"), {{11, "resNFe_v1.01.xsd", Resumo(chave, kFornecedor, QStringLiteral("Fornecedor F"), QStringLiteral("9.90"))}}));
    dfe::TBuscaDFe balcao(nullptr);
    balcao.edtFilial->setText(QStringLiteral("01"));
    balcao.edtFilialExit();
    balcao.btnBuscaResultado->click();
    ASSERT_EQ(NSUs(balcao), QStringList{QStringLiteral("11")}) << presenter.texts().join(u'\n').toStdString();
    // One search makes two calls: the distribution query, then a status query for the key it
    // delivered. The later checks for a size of 2 therefore mean that nothing more was sent.
    EXPECT_EQ(autoridade.Chamados(), (std::vector<std::string>{"distNSU", "consChNFe"}));
    EXPECT_TRUE(balcao.btnDesconhecimento->isEnabled());

    // The answer must be in place before the click, because the question is asked and answered
    // while the click is being handled.
    presenter.answers = {ui::ModalResult::No};
    balcao.btnDesconhecimento->click();
    // `value(0)` gives an empty string when no box was shown, so a missing question fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(presenter.texts().value(0).left(56).toStdString(), "Será enviada para receita a informação de que a nota é d");
    EXPECT_EQ(autoridade.Chamados().size(), 2u) << "No sends nothing";
    EXPECT_EQ(balcao.qryPesquisa.fieldByName(QStringLiteral("CienciaConfirmada")).asString(), QStringLiteral("N"));

    // Drops the question box already recorded, so the exact comparison below sees only what the
    // second search shows.
    presenter.shown.clear();
    balcao.btnBuscaResultado->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(dfe::kMensagemUmaVezPorHora)});
    EXPECT_EQ(autoridade.Chamados().size(), 2u);
}

// "Usar Proxy" without the branch's server and port is refused and unchecked; with them it stays.
TEST_F(BuscaDFe, ProxySemServidorRecusado)
{
    dfe::TBuscaDFe balcao(nullptr);
    balcao.edtFilial->setText(QStringLiteral("01"));
    balcao.edtFilialExit();
    // `click()` toggles the box and runs its handler as a user would; the handler then has to take
    // the check off again. The branch inserted by SetUp has neither server nor port.
    balcao.cbxProxy->click();
    EXPECT_FALSE(balcao.cbxProxy->isChecked());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Os campos Servidor e Porta do Proxy devem estar preenchidos na tabela Filial")});
    // The row changes while the desk is open and the branch field is not left again, so the second
    // click passes only if the desk goes by the row's present values.
    Executar(QStringLiteral("update FILIAL set ServidorProxy = 'proxy.local', PortaProxy = 3128"));
    presenter.shown.clear();
    balcao.cbxProxy->click();
    EXPECT_TRUE(balcao.cbxProxy->isChecked());
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

} // namespace

namespace {

// Every row of the grid painted with its own state's colours, whichever row is current: the
// cursor on the cancelled row must not turn the others red.
TEST_F(BuscaDFe, CadaLinhaComAsCoresDoSeuEstado)
{
    struct Linha {
        int nsu;
        const char *ciencia, *confirmada, *status;
        const char *legenda;
    };
    // Some states outrank others. Rows 3 and 4 have equal flags, but the payable makes 4 "Nota
    // lançada"; row 6 was acknowledged, yet its "D" decides the colour. The array is in NSU order
    // because the loop below pairs it with the grid by position.
    const Linha linhas[] = {
        {1, "N", "N", "A", "Pendente"},
        {2, "S", "N", "A", "Ciência enviada"},
        {3, "S", "S", "A", "Ciência confirmada"},
        {4, "S", "S", "A", "Nota lançada"},
        {5, "N", "N", "C", "Cancelada / Denegada"},
        {6, "S", "N", "D", "Cancelada / Denegada"},
        {7, "N", "D", "A", "Não reconhecida"},
    };
    for (const Linha &l : linhas)
        Executar(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, Ciencia, CienciaConfirmada, Status) values ('01', %1, '%2', '55', '%3', '%4', '%5')")
                     .arg(l.nsu)
                     .arg(Chave(kFornecedor, l.nsu))
                     .arg(QString::fromLatin1(l.ciencia), QString::fromLatin1(l.confirmada), QString::fromLatin1(l.status)));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, ChaveNFE) values (9004, '%1')").arg(Chave(kFornecedor, 4)));
    // Takes the expected colour from the desk's own legend, so the test holds no colour values. A
    // caption the legend lacks gives an invalid colour, which the loop asserts against.
    const auto fundoDa = [](const char *legenda) {
        for (const dfe::ItemDaLegenda &i : dfe::LegendaDasCores())
            if (qstrcmp(i.Legenda, legenda) == 0)
                return i.Fundo;
        return QColor();
    };

    dfe::TBuscaDFe balcao(nullptr);
    balcao.edtFilial->setText(QStringLiteral("01"));
    balcao.edtFilialExit();
    balcao.btnPesquisar->click();
    ui::DatasetGrid *grade = balcao.grdDocumentos;
    // Fatal on purpose: grid rows index `linhas` below, and an extra row would read past its end.
    ASSERT_EQ(grade->model()->rowCount(), int(std::size(linhas)));
    // Repeats the whole check with a cancelled, a pending and an entered row current.
    for (const int corrente : {5, 1, 4}) {
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NSU"), corrente));
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            const Linha &l = linhas[r];
            // Confirms that grid row r really is `linhas[r]` before its colours are judged.
            ASSERT_EQ(grade->model()->index(r, 0).data(ui::DatasetModel::FieldValueRole).toInt(), l.nsu);
            // A new option for each cell, so no colour or bold font carries over from the previous
            // one.
            QStyleOptionViewItem opcao;
            grade->applyCellColours(&opcao, grade->model()->index(r, 1));
            const QColor esperado = fundoDa(l.legenda);
            ASSERT_TRUE(esperado.isValid()) << l.legenda;
            EXPECT_EQ(opcao.backgroundBrush.color().name().toStdString(), esperado.name().toStdString())
                << "NSU " << l.nsu << " (" << l.legenda << ") with NSU " << corrente << " current";
            EXPECT_TRUE(opcao.font.bold());
        }
    }
}

} // namespace

namespace {

// After the purpose check the import's refusals are lines of the result box, with no error box,
// and nothing is stored.
TEST_F(BuscaDFe, RecusasDaImportacaoNaCaixaDoResultado)
{
    // Gives the second case a valid place of this branch, so it gets past the place check to the
    // one on the addressee.
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')"));
    struct Caso {
        const char *local;
        QByteArray xml;
        const char *linha;
    };
    // The branch's CNPJ is RaizCNPJ followed by ESTAB, 12345678000191; the second note is made out
    // to 99888777000166 and so belongs to another company.
    const Caso casos[] = {
        {"", NFeAssinada(4321), "É preciso informar o local."},
        {"001", NFeAssinada(4322, "99888777000166"), "A nota não foi emitida para a filial selecionada."},
    };
    int nsu = 0;
    for (const Caso &c : casos) {
        ++nsu;
        db::Params p;
        p.add(db::Param(QStringLiteral("NSU"))).setValue(nsu);
        // 4320 + nsu gives 4321 and 4322, the numbers of the notes in `casos`, so the row's key
        // and its XML refer to the same note.
        p.add(db::Param(QStringLiteral("Chave"))).setValue(Chave(kFornecedor, 4320 + nsu));
        p.add(db::Param(QStringLiteral("XML"))).setValue(QString::fromUtf8(c.xml));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, Ciencia, CienciaConfirmada, Status, XML, Finalidade) "
                                                    "values ('01', :NSU, :Chave, '55', 'S', 'S', 'A', :XML, 'Normal')"),
                                     p);
        // A new desk for each case starts with an empty result box, so the text compared below
        // comes from this import alone.
        dfe::TBuscaDFe balcao(nullptr);
        balcao.edtFilial->setText(QStringLiteral("01"));
        balcao.edtFilialExit();
        balcao.btnPesquisar->click();
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NSU"), nsu));
        balcao.edtLocal->setText(QString::fromUtf8(c.local));
        presenter.shown.clear();
        // Clicking a disabled button does nothing in Qt, so without this check a disabled button
        // would show up only as a missing line of text.
        ASSERT_TRUE(balcao.btnImportar->isEnabled());
        balcao.btnImportar->click();
        EXPECT_EQ(balcao.TextoDoResultado().trimmed().toStdString(), c.linha);
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    }
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // Counts cannot be negative, so a sum of 0 means all three are 0. CADASTRO is narrowed to the
    // supplier, so other registered parties do not matter.
    d.setSql(QStringLiteral("select (select count(*) from DOCPAG) + (select count(*) from DocXML) + (select count(*) from CADASTRO where CGCCPF = '%1')")
                 .arg(kFornecedor));
    d.open();
    EXPECT_EQ(d.field(0).value().toInt(), 0) << "nothing stored or registered";
}

} // namespace

namespace {

// Only a note of purpose "Normal" (or not yet known) goes to the import: any other stops in the
// error box before the result box is touched, with nothing asked or stored; the others reach the
// import's own checks (here the missing place, a line of the result box).
TEST_F(BuscaDFe, FinalidadeDiferenteDeNormalRecusada)
{
    const QString recusa = QString::fromUtf8("Apenas notas com finalidade normal podem ser importadas. Devoluções e Notas Complementares devem ser "
                                             "lançadas manualmente.");
    struct Caso {
        const char *finalidade; // null: not yet known
        bool recusada;
    };
    const Caso casos[] = {{"Devolução", true}, {"Complementar", true}, {"Ajuste", true}, {"Normal", false}, {nullptr, false}};
    int nsu = 0;
    for (const Caso &c : casos) {
        ++nsu;
        db::Params p;
        p.add(db::Param(QStringLiteral("NSU"))).setValue(nsu);
        p.add(db::Param(QStringLiteral("Chave"))).setValue(Chave(kFornecedor, 4320 + nsu));
        p.add(db::Param(QStringLiteral("XML"))).setValue(QString::fromUtf8(NFeAssinada(4320 + nsu)));
        // An empty QVariant stores SQL null, the "not yet known" purpose, rather than an empty
        // text.
        p.add(db::Param(QStringLiteral("Finalidade"))).setValue(c.finalidade ? QVariant(QString::fromUtf8(c.finalidade)) : QVariant());
        ModuloDados->Empresa.execute(QStringLiteral("insert into DFe (Filial, NSU, Chave, Modelo, Ciencia, CienciaConfirmada, Status, XML, Finalidade) "
                                                    "values ('01', :NSU, :Chave, '55', 'S', 'S', 'A', :XML, :Finalidade)"),
                                     p);
        // Streaming a null `const char *` into a test message is undefined behaviour, so the null
        // case gets a printable name.
        const char *nome = c.finalidade ? c.finalidade : "(vazia)";
        dfe::TBuscaDFe balcao(nullptr);
        balcao.edtFilial->setText(QStringLiteral("01"));
        balcao.edtFilialExit();
        balcao.btnPesquisar->click();
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NSU"), nsu)) << nome;
        // an earlier line in the result box, which the refusal leaves as it is
        balcao.Resultado({QStringLiteral("anterior")});
        presenter.shown.clear();
        ASSERT_TRUE(balcao.btnImportar->isEnabled()) << nome;
        balcao.btnImportar->click();
        if (c.recusada) {
            EXPECT_EQ(presenter.texts(), QStringList{recusa}) << nome;
            EXPECT_EQ(balcao.TextoDoResultado().trimmed().toStdString(), "anterior") << nome;
        } else {
            EXPECT_TRUE(presenter.texts().isEmpty()) << nome << ": " << presenter.texts().join(u'\n').toStdString();
            // `edtLocal` is never filled in this test, so an accepted purpose goes as far as the
            // place check and stores nothing. The exact match also shows that the import replaced
            // "anterior" instead of adding to it.
            EXPECT_EQ(balcao.TextoDoResultado().trimmed().toStdString(), "É preciso informar o local.") << nome;
        }
    }
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // Runs once after all five cases, so it covers the refused purposes and the accepted ones
    // together.
    d.setSql(QStringLiteral("select (select count(*) from DOCPAG) + (select count(*) from DocXML) + (select count(*) from CADASTRO where CGCCPF = '%1')")
                 .arg(kFornecedor));
    d.open();
    EXPECT_EQ(d.field(0).value().toInt(), 0) << "nothing stored or registered";
}

} // namespace
