// The table editor's own rules: names and keys made identifiers as they are typed, the item
// controls shown only for an item table, "Aplicar" saving and staying, and "Definir índices"
// rebuilding an existing table's indexes at once.
#include "Repositorio/custom/EdicaoTabagr.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "JanelasDeTeste.h"

#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
