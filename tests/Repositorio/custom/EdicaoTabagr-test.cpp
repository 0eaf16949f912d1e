// The table editor's own rules: names and keys made identifiers as they are typed, the item
// controls shown only for an item table, "Aplicar" saving and staying, "Definir índices"
// rebuilding an existing table's indexes at once, OK storing nothing without a change, and a
// table without a serial key refused.
#include "Repositorio/custom/EdicaoTabagr.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "JanelasDeTeste.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using testes_custom::Contar;
using testes_custom::Executar;
using testes_custom::MensagemDe;

class EdicaoDaTabela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        testes_custom::CriarTabelasDaFrente();
    }
    // "Definir índices" answered with `linhas` (or cancelled); the memo's caption and text seen.
    static QStringList DefinirIndices(TEdicaoTabagr &dialogo, const QString &linhas, bool ok = true)
    {
        QStringList visto;
        ui::ScopedModalRunner memo([&](QWidget *w) {
            auto *m = qobject_cast<TMemoEdit *>(w);
            if (!m)
                return 0;
            visto << m->windowTitle() << m->edt->toPlainText();
            m->edt->setPlainText(linhas);
            return int(ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
        dialogo.lblIndicesClick();
        return visto;
    }
    static QString Indices(const QString &tabela)
    {
        auto q = testes_custom::Comando(QStringLiteral("select INDICES from TabAgr where NOME=:NOME"), {{QStringLiteral("NOME"), tabela}});
        q->open();
        return q->isEmpty() || q->field(0).isNull() ? QString() : q->field(0).asString();
    }
};

// The name is made an identifier as it is typed, the caret where it was; keys are normalised
// on change, a case difference alone left.
TEST_F(EdicaoDaTabela, NomeEChavesViramIdentificadoresAoDigitar)
{
    TEdicaoTabagr colado(nullptr, QString(), QString());
    colado.edtNome->setText(QStringLiteral("minha tabela"));
    EXPECT_EQ(colado.edtNome->text(), QStringLiteral("MinhaTabela"));
    EXPECT_EQ(colado.edtChave->text(), QStringLiteral("idMinhaTabela"));

    TEdicaoTabagr digitado(nullptr, QString(), QString());
    QTest::keyClicks(digitado.edtNome, QStringLiteral("minha tabela"));
    EXPECT_EQ(digitado.edtNome->text(), QStringLiteral("Minhatabela")) << "each blank vanishes as typed";
    EXPECT_EQ(digitado.edtNome->cursorPosition(), 11);
    EXPECT_EQ(digitado.edtChave->text(), QStringLiteral("idMinhatabela"));
    // A blank typed inside the name: the caret stays after the letter that follows it.
    digitado.edtNome->setCursorPosition(5);
    QTest::keyClick(digitado.edtNome, Qt::Key_Space);
    EXPECT_EQ(digitado.edtNome->text(), QStringLiteral("MinhaTabela"));
    EXPECT_EQ(digitado.edtNome->cursorPosition(), 6);
    QTest::keyClicks(digitado.edtNome, QStringLiteral("x"));
    EXPECT_EQ(digitado.edtNome->text(), QStringLiteral("MinhaTxabela"));

    // A valid identifier stays as typed.
    TEdicaoTabagr valido(nullptr, QString(), QString());
    valido.edtNome->setText(QStringLiteral("obra_2"));
    EXPECT_EQ(valido.edtNome->text(), QStringLiteral("obra_2"));
    EXPECT_EQ(valido.edtChave->text(), QStringLiteral("idobra_2"));

    // A dictionary table keeps its name; key and title come from the dictionary.
    TEdicaoTabagr dicionario(nullptr, QString(), QString());
    dicionario.edtNome->setText(QStringLiteral("COR"));
    EXPECT_EQ(dicionario.edtNome->text(), QStringLiteral("COR"));
    EXPECT_FALSE(dicionario.edtChave->text().isEmpty());
    EXPECT_FALSE(dicionario.edtTitulo->text().isEmpty());
    EXPECT_FALSE(dicionario.lblIndices->isEnabled()) << "a dictionary table keeps its own indexes";

    const struct {
        const char *digitado, *mostrado;
    } chaves[] = {{"id frente em pneu", "IdFrenteEmPneu"}, {"IDFRENTE", "IDFRENTE"}, {"idFrente_2", "idFrente_2"},
                  {"chave-de-ligação", "ChaveDeLigacao"}};
    TEdicaoTabagr item(nullptr, QString(), QStringLiteral("Frente"));
    for (const auto &c : chaves) {
        item.edtChaveEstrangeira->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(item.edtChaveEstrangeira->text(), QString::fromUtf8(c.mostrado)) << c.digitado;
        item.edtChave->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(item.edtChave->text(), QString::fromUtf8(c.mostrado)) << c.digitado;
    }
}

// The item controls: hidden for a main table (the fields taking their place), fixed on the
// master asked for, and the key of a table the engine knows as an item taken with its mode.
TEST_F(EdicaoDaTabela, ItensSoParaUmaTabelaItem)
{
    TEdicaoTabagr principal(nullptr, QString(), QString());
    TEdicaoTabagr item(nullptr, QString(), QStringLiteral("Frente"));
    for (QWidget *w : {static_cast<QWidget *>(principal.cbxItemDe), static_cast<QWidget *>(principal.edtChaveEstrangeira),
                       static_cast<QWidget *>(principal.edtItemModo)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(item.cbxItemDe->isHidden());
    EXPECT_FALSE(item.cbxItemDe->isEnabled()) << "the master asked for is fixed";
    principal.resize(760, 560);
    item.resize(760, 560);
    principal.show();
    item.show();
    QCoreApplication::processEvents();
    EXPECT_GT(principal.frmCampos->height(), item.frmCampos->height()) << "the fields grow into the place";

    item.edtNome->setText(QStringLiteral("Roda"));
    EXPECT_EQ(item.edtChaveEstrangeira->text(), QStringLiteral("idFrenteEmRoda"));
    EXPECT_EQ(item.edtItemModo->currentText(), QStringLiteral("1-n"));

    // A master given by its number is that table.
    const int frente = testes_custom::Numero(QStringLiteral("select NUMERO from TabAgr where NOME='Frente'"));
    TEdicaoTabagr porNumero(nullptr, QString(), QString::number(-frente));
    EXPECT_EQ(porNumero.cbxItemDe->currentText(), QStringLiteral("Frente"));
    EXPECT_FALSE(porNumero.cbxItemDe->isEnabled());

    Executar(QStringLiteral("update TabAgr set ITEM_MODO='1-1' where NOME='EtapaExemplo'"));
    TEdicaoTabagr conhecida(nullptr, QStringLiteral("EtapaExemplo"), QStringLiteral("Frente"));
    EXPECT_EQ(conhecida.edtChaveEstrangeira->text(), QStringLiteral("fkFrente"));
    EXPECT_EQ(conhecida.edtItemModo->currentText(), QStringLiteral("1-1"));
}

// "Aplicar" saves and stays: a new table is then edited as an existing one, and the call
// reports it even when the dialog is cancelled afterwards. Nothing typed, nothing to apply.
TEST_F(EdicaoDaTabela, AplicarGravaEFicaEOCancelarDepoisAindaContaComoGravado)
{
    bool aplicarSemNada = true;
    {
        ui::ScopedModalRunner nada([&](QWidget *w) {
            if (auto *d = qobject_cast<TEdicaoTabagr *>(w))
                aplicarSemNada = d->btnAplicar->isEnabled();
            return 0;
        });
        QString nome;
        EXPECT_FALSE(NovaTabelaAgregada(nome, QStringLiteral("Frente")));
    }
    EXPECT_FALSE(aplicarSemNada);

    QStringList visto;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabagr *>(w);
        if (!d)
            return 0;
        d->edtNome->setText(QStringLiteral("Roda"));
        d->edtTitulo->setText(QStringLiteral("Rodas"));
        EXPECT_TRUE(d->btnAplicar->isEnabled());
        d->btnAplicar->click();
        visto << d->windowTitle() << QString::number(d->isVisible()) << QString::number(d->edtNome->isEnabled())
              << QString::number(d->btnAplicar->isEnabled()) << QString::number(d->frmCampos->lblNovoCampo->isEnabled())
              << QString::number(d->lblIndices->isEnabled());
        d->edtTitulo->setText(QStringLiteral("Rodas da frente"));
        visto << QString::number(d->btnAplicar->isEnabled());
        return 0; // cancelled after applying
    });
    QString nome;
    EXPECT_TRUE(NovaTabelaAgregada(nome, QStringLiteral("Frente")));
    EXPECT_EQ(nome, QStringLiteral("Roda"));
    EXPECT_EQ(visto, (QStringList{"Tabela: Edição", "0", "0", "0", "1", "1", "1"}));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='Roda' and TITULO='Rodas' and ITEM_CHAVE='idFrenteEmRoda'")), 1)
        << "the change after applying was cancelled";

    // An existing table: applied, then cancelled, still reported.
    ui::ScopedModalRunner existente([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabagr *>(w);
        if (!d)
            return 0;
        d->edtDescricao->setText(QStringLiteral("As rodas de cada frente"));
        return d->Aplicar() ? 0 : 1;
    });
    EXPECT_TRUE(EditarTabelaAgregadaExistente(QStringLiteral("Roda")));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='Roda' and DESCRICAO='As rodas de cada frente'")), 1);

    // A refused save is no application.
    ui::ScopedModalRunner recusado([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabagr *>(w);
        if (!d)
            return 0;
        d->edtNome->setText(QStringLiteral("Roda"));
        EXPECT_FALSE(d->Aplicar()) << "the name is taken";
        return 0;
    });
    nome.clear();
    EXPECT_FALSE(NovaTabelaAgregada(nome, QString()));
}

// "Definir índices" on an existing table rebuilds its indexes and stores the lines at once; a
// line the engine refuses keeps both. On a new table the lines wait for the table.
TEST_F(EdicaoDaTabela, DefinirIndicesAplicaNaHora)
{
    TTabelaAgregada obra;
    obra.Nome = QStringLiteral("Andaime");
    TCampoAgregado codigo;
    codigo.Tabela = obra.Nome;
    codigo.Nome = QStringLiteral("Codigo");
    codigo.Tipo = u'I';
    obra.Campos = {codigo};
    ASSERT_GT(CriarTabelaAgregada(obra), 0);

    TEdicaoTabagr dialogo(nullptr, LerTabelaAgregada(QStringLiteral("Andaime")));
    EXPECT_EQ(dialogo.lblIndices->parentWidget(), dialogo.frmCampos->LinhaDeBaixo());
    EXPECT_EQ(DefinirIndices(dialogo, QStringLiteral("Codigo"), false), (QStringList{"Índices", ""}));
    EXPECT_EQ(Indices(QStringLiteral("Andaime")), QString()) << "cancelled";
    EXPECT_EQ(DefinirIndices(dialogo, QStringLiteral("Codigo (único)")), (QStringList{"Índices", ""}));
    EXPECT_EQ(Indices(QStringLiteral("Andaime")), QStringLiteral("Codigo (único)"));
    EXPECT_TRUE(dialogo.Aplicado());
    Executar(QStringLiteral("insert into Andaime (Codigo) values (1)"));
    EXPECT_FALSE(MensagemDe([] { Executar(QStringLiteral("insert into Andaime (Codigo) values (1)")); }).isEmpty())
        << "the unique index is made before any OK";

    // Repeated values: the unique line is refused, old indexes and lines kept.
    EXPECT_EQ(DefinirIndices(dialogo, QString()), (QStringList{"Índices", "Codigo (único)"}));
    EXPECT_EQ(Indices(QStringLiteral("Andaime")), QString());
    Executar(QStringLiteral("insert into Andaime (Codigo) values (1)"));
    EXPECT_FALSE(MensagemDe([&] { DefinirIndices(dialogo, QStringLiteral("Codigo (único)")); }).isEmpty());
    EXPECT_EQ(Indices(QStringLiteral("Andaime")), QString());
    EXPECT_EQ(dialogo.Indices(), QString());

    TEdicaoTabagr nova(nullptr, QString(), QString());
    EXPECT_FALSE(nova.lblIndices->isEnabled()) << "no name yet";
    nova.edtNome->setText(QStringLiteral("Escora"));
    ASSERT_TRUE(nova.lblIndices->isEnabled());
    DefinirIndices(nova, QStringLiteral("idEscora (único)"));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='Escora'")), 0) << "nothing made before OK";
    EXPECT_TRUE(nova.btnAplicar->isEnabled());
    ASSERT_TRUE(nova.Gravar());
    EXPECT_EQ(Indices(QStringLiteral("Escora")), QStringLiteral("idEscora (único)"));
}

} // namespace

namespace {

// "Aplicar" and OK follow the row's modified state: a new row under the name it was opened
// with counts only once linked to a master or given index lines; typing alone is not enough.
TEST_F(EdicaoDaTabela, UmaLinhaNovaComONomeDadoSoContaQuandoLigada)
{
    const struct Caso {
        const char *nome, *itemDe, *titulo, *descricao, *indices;
        bool modificado;
    } casos[] = {
        {"Calota", "", "", "", "", false},
        {"Calota", "", "Calotas", "", "", true},             // a title typed is kept
        {"Calota", "", "", "As calotas", "", true},          // a description makes it no new row
        {"Calota", "", "Calotas", "", "Codigo", true},       // index lines
        {"Calota", "Frente", "", "", "", false},           // linked, but nothing typed yet
        {"Calota", "Frente", "Calotas", "", "", true},       // linked and typed
        {"", "", "", "", "", false},
        {"", "", "Calotas", "", "", true},                 // typed, though no name to save under
    };
    for (const Caso &c : casos) {
        TEdicaoTabagr dialogo(nullptr, QString::fromUtf8(c.nome), QString::fromUtf8(c.itemDe));
        dialogo.edtTitulo->setText(QString::fromUtf8(c.titulo));
        dialogo.edtDescricao->setText(QString::fromUtf8(c.descricao));
        if (*c.indices)
            DefinirIndices(dialogo, QString::fromUtf8(c.indices));
        const std::string caso = std::string(c.nome) + "/" + c.itemDe + "/" + c.titulo + "/" + c.descricao + "/" + c.indices;
        EXPECT_EQ(dialogo.Modificado(), c.modificado) << caso;
        EXPECT_EQ(dialogo.btnAplicar->isEnabled(), c.modificado && *c.nome) << caso;
    }

    // Typed under another name: the row counts as changed.
    TEdicaoTabagr outro(nullptr, QStringLiteral("Calota"), QString());
    outro.edtNome->setText(QStringLiteral("Estepe"));
    EXPECT_TRUE(outro.Modificado());
}

// OK without a change closes as accepted and stores nothing: an existing table keeps every
// index it has (a rebuild would drop one not made here), a dictionary table gets no row, and
// the calls report that nothing was stored.
TEST_F(EdicaoDaTabela, OkSemAlteracaoNaoGravaNada)
{
    TTabelaAgregada obra;
    obra.Nome = QStringLiteral("Andaime");
    TCampoAgregado codigo;
    codigo.Tabela = obra.Nome;
    codigo.Nome = QStringLiteral("Codigo");
    codigo.Tipo = u'I';
    obra.Campos = {codigo};
    ASSERT_GT(CriarTabelaAgregada(obra), 0);
    Executar(QStringLiteral("create index AndaimeAvulso on Andaime (Codigo)"));
    auto indices = [] {
        QStringList nomes;
        for (const db::IndexInfo &i : ModuloDados->Empresa.catalog().indexes(QStringLiteral("Andaime")))
            nomes << i.name.toLower();
        nomes.sort();
        return nomes;
    };
    const QStringList antes = indices();
    ASSERT_TRUE(antes.contains(QStringLiteral("andaimeavulso"))) << antes.join(u',').toStdString();

    int resultado = -1;
    std::function<void(TEdicaoTabagr &)> digitar;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabagr *>(w);
        if (!d)
            return 0;
        digitar(*d);
        EXPECT_TRUE(d->Gravar());
        resultado = d->result();
        return d->result();
    });
    digitar = [](TEdicaoTabagr &d) { EXPECT_FALSE(d.btnAplicar->isEnabled()); };
    EXPECT_FALSE(EditarTabelaAgregadaExistente(QStringLiteral("Andaime"))) << "nothing was stored";
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_EQ(indices(), antes) << "an unchanged OK rebuilds no index";

    digitar = [](TEdicaoTabagr &d) { d.edtTitulo->setText(QStringLiteral("Andaimes")); };
    EXPECT_TRUE(EditarTabelaAgregadaExistente(QStringLiteral("Andaime")));
    EXPECT_FALSE(indices().contains(QStringLiteral("andaimeavulso"))) << "a change rebuilds them all";

    // A dictionary table without its row: nothing typed writes none.
    resultado = -1;
    digitar = [](TEdicaoTabagr &d) { EXPECT_FALSE(d.btnAplicar->isEnabled()); };
    EXPECT_FALSE(EditarTabelaDoDicionario(QStringLiteral("COR")));
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='COR'")), 0);
    // A title typed is not thrown away: the row is stored with it.
    digitar = [](TEdicaoTabagr &d) {
        d.edtTitulo->setText(QStringLiteral("Cores da frota"));
        EXPECT_TRUE(d.btnAplicar->isEnabled());
    };
    EXPECT_TRUE(EditarTabelaDoDicionario(QStringLiteral("COR")));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='COR' and TITULO='Cores da frota'")), 1);

    // A new table's OK with nothing typed makes none and reports none.
    digitar = [](TEdicaoTabagr &) {};
    QString nome;
    EXPECT_FALSE(NovaTabelaAgregada(nome, QStringLiteral("Frente")));
    EXPECT_EQ(nome, QString());
}

// A dictionary table without a serial key takes no aggregated fields: the call says so before
// the dialog opens, the dialog before its save, and the store refuses the row.
TEST_F(EdicaoDaTabela, TabelaSemChaveSerialRecusadaAntesDeDigitar)
{
    const QString semChave = QStringLiteral("PEMPRESA");
    ASSERT_TRUE(TLibCamposAgregados::ObterCampoChave(semChave).isEmpty());
    const QString mensagem = QString::fromUtf8(MensagemSemChaveSerial);
    int abertas = 0;
    {
        ui::ScopedModalRunner executor([&](QWidget *w) {
            abertas += qobject_cast<TEdicaoTabagr *>(w) != nullptr;
            return 0;
        });
        EXPECT_TRUE(MensagemDe([&] { EditarTabelaDoDicionario(semChave); }).startsWith(mensagem));
    }
    EXPECT_EQ(abertas, 0) << "refused before anything is typed";

    TEdicaoTabagr dialogo(nullptr, semChave, QString());
    EXPECT_EQ(dialogo.edtChave->text(), QString());
    dialogo.edtDescricao->setText(QStringLiteral("Parâmetros"));
    ASSERT_TRUE(dialogo.Modificado());
    presenter.shown.clear();
    EXPECT_FALSE(dialogo.Gravar());
    ASSERT_EQ(presenter.texts().size(), 1);
    EXPECT_TRUE(presenter.texts()[0].startsWith(mensagem)) << presenter.texts()[0].toStdString();

    TTabelaAgregada t;
    t.Nome = semChave;
    t.DoDicionario = true;
    EXPECT_TRUE(MensagemDe([&] { CriarTabelaAgregada(t); }).startsWith(mensagem));
    EXPECT_EQ(Contar(QStringLiteral("TabAgr where NOME='PEMPRESA'")), 0) << "no row with a null key";
}

} // namespace
