#pragma once
// What the customisation's tests share: the record window over Frente, the window the repository
// opens in debug mode, and the small queries the tests count and read with.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/WidgetEvents.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <QMenu>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace testes_custom {

using Valores = QList<std::pair<QString, QVariant>>;

// A statement on the company database with its parameters by name, to open or to run.
inline std::unique_ptr<db::Dataset> Comando(const QString &sql, const Valores &valores = {},
                                            const QString &nome = QStringLiteral("q"))
{
    auto q = std::make_unique<db::Dataset>(nome);
    q->setConnection(&ModuloDados->Empresa);
    q->setSql(sql);
    for (const auto &[parametro, valor] : valores)
        q->paramByName(parametro).setValue(valor);
    return q;
}

inline void Executar(const QString &sql, const Valores &valores = {}) { Comando(sql, valores)->execSQL(); }

// The first column of the first row of a query; 0 when there is none.
inline int Numero(const QString &sql)
{
    auto q = Comando(sql);
    q->open();
    return q->isEmpty() ? 0 : q->field(0).asInteger();
}

// The rows of a table, or of "Tabela where ...".
inline int Contar(const QString &onde) { return Numero(QStringLiteral("select count(*) from ") + onde); }

// The message of the exception `acao` raises; `semErro` when it raises none.
inline QString MensagemDe(const std::function<void()> &acao, const QString &semErro = {})
{
    try {
        acao();
    } catch (const std::exception &e) {
        return MensagemDaExcecao(e);
    }
    return semErro;
}

// Frente with its item tables: Endereco one to one, EtapaExemplo one to many.
inline QString TabelasDaFrente()
{
    return QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE) VALUES (1, 'Frente', 'Frentes', 'idFrente');"
                          "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                          "VALUES (2, 'Endereco', 'Endereço', 'idEndereco', 'Frente', 'fkFrente', '1-1');"
                          "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                          "VALUES (3, 'EtapaExemplo', 'Etapas', 'idEtapa', 'Frente', 'fkFrente', '1-n');");
}

// Frente and its item tables made by the program itself, on either engine: Frente (Nome C 40,
// Valor N 15,2), Endereco one to one (Cep C 9) and EtapaExemplo one to many (Descricao C 40),
// the items holding Frente's key in fkFrente.
inline void CriarTabelasDaFrente()
{
    auto campo = [](const char *nome, const char *titulo, QChar tipo, int tamanho, int decimais, int ordem) {
        TCampoAgregado c;
        c.Nome = QString::fromUtf8(nome);
        c.Titulo = QString::fromUtf8(titulo);
        c.Tipo = tipo;
        c.Tamanho = tamanho;
        c.Decimais = decimais;
        c.Ordem = ordem;
        return c;
    };
    auto tabela = [](const char *nome, const char *titulo, const char *modo, QList<TCampoAgregado> campos) {
        TTabelaAgregada t;
        t.Nome = QString::fromUtf8(nome);
        t.Titulo = QString::fromUtf8(titulo);
        if (*modo) {
            t.ItemDe = QStringLiteral("Frente");
            t.ItemChave = QStringLiteral("fkFrente");
            t.ItemModo = QString::fromUtf8(modo);
        }
        t.Campos = std::move(campos);
        CriarTabelaAgregada(t);
    };
    tabela("Frente", "Frentes", "", {campo("Nome", "Nome", u'C', 40, 0, 1), campo("Valor", "Valor previsto", u'N', 15, 2, 2)});
    tabela("Endereco", "Endereço", "1-1", {campo("Cep", "CEP", u'C', 9, 0, 1)});
    tabela("EtapaExemplo", "Etapas", "1-n", {campo("Descricao", "Descrição", u'C', 40, 0, 1)});
}

// A control as a window's design makes it: named and aligned in its parent.
template <class T>
T *Controle(QWidget *pai, const QString &nome, ui::Align alinhamento = ui::Align::None)
{
    auto *c = new T(pai);
    c->setObjectName(nome);
    ui::setAlign(c, alinhamento);
    return c;
}

// A record window of the system over Frente, opened by the routine `rotina`: its key box and,
// where fields go, the data panel pnDados.
class TEdicaoFrente : public TEdicaoBase {
public:
    explicit TEdicaoFrente(int rotina) : TEdicaoFrente(rotina, QStringLiteral("EdicaoFrente"), 200) { Iniciar(); }

    static std::unique_ptr<TSolicitante> Solicitante(int rotina)
    {
        auto s = std::make_unique<TSolicitante>();
        s->IdPrograma = rotina;
        return s;
    }
    TLibCamposAgregados *Motor() const { return qobject_cast<TLibCamposAgregados *>(LibCamposAgregados); }

    TDBChave *edId = nullptr;
    QWidget *pnDados = nullptr;

protected:
    // For a window of a design of its own: it adds its controls and then calls Iniciar().
    // Without `alturaDoPainel` it has no pnDados.
    TEdicaoFrente(int rotina, const QString &nome, int alturaDoPainel) : TEdicaoBase(nullptr, false, Solicitante(rotina))
    {
        setObjectName(nome);
        edId = new TDBChave(this);
        edId->setObjectName(QStringLiteral("edId"));
        edId->DefinirDataSource(&dtsTabelaEdicao);
        edId->SearchField = QStringLiteral("idFrente");
        AreaCliente()->addWidget(edId);
        if (alturaDoPainel > 0) {
            pnDados = new QWidget(this);
            pnDados->setObjectName(QStringLiteral("pnDados"));
            pnDados->setMinimumSize(850, alturaDoPainel);
            AreaCliente()->addWidget(pnDados);
        }
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Frente"), QStringLiteral("where idFrente=:CHAVE")});
    }
    // The design loaded, as the window's streaming ends, and the window started.
    void Iniciar(std::initializer_list<TDBEdicao *> edicoes = {})
    {
        edId->Loaded();
        for (TDBEdicao *e : edicoes)
            e->Loaded();
        Inicializar();
    }
};

// The customisation registered, and the repository's stand-in: a window its button opens runs
// in debug mode.
class ComRepositorio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        ui::setVclClassName(&repositorio, QStringLiteral("TLibAgr"));
        ui::setOwner(&botaoDoRepositorio, &repositorio);
    }

    QObject repositorio, botaoDoRepositorio;
};

// A window the main menu opens over the routine "Pais" of EdicaoPais, in debug mode when the
// repository's button opens it. The exceptions the application would show go to `erros`.
class JanelaDoRepositorio : public ComRepositorio {
protected:
    void SetUp() override
    {
        ComRepositorio::SetUp();
        anterior = ui::setExceptionHandler([this](QObject *, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                erros << MensagemDaExcecao(x);
            }
        });
        Executar(QStringLiteral("INSERT INTO PrgAgr (Nome, Titulo, Linguagem, Tipo, Status, Fonte) VALUES ('Pais', 'Países', "
                                "'VCL', 'Edição', 'Ativo', 'begin end.')"));
        idRotina = Numero(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
        GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), idRotina);
    }
    void TearDown() override
    {
        ui::setExceptionHandler(anterior);
        janela.reset();
        ModuloConectado::TearDown();
    }
    // The window as the main menu opens it, not shown yet; the one before is closed first.
    void Abrir(bool depuracao)
    {
        janela.reset();
        auto solicitante = std::make_unique<TSolicitante>();
        solicitante->Nome = QStringLiteral("itmEdicaoPais");
        solicitante->Componente = depuracao ? &botaoDoRepositorio : nullptr;
        janela = std::make_unique<TJanela>(nullptr, false, std::move(solicitante));
        janela->setObjectName(QStringLiteral("EdicaoPais"));
        janela->LiberarAoFechar = false;
        janela->resize(800, 600);
        janela->InicializarCustomizacao();
        motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
        ASSERT_TRUE(motor);
        ASSERT_EQ(motor->EmModoDeDepuracao(), depuracao);
    }
    // A right click on a control as the operator gives it; the customisation menu it shows.
    QMenu *MenuDe(QWidget *controle, ui::ShiftState shift = ui::ssRight)
    {
        if (QMenu *m = janela->findChild<QMenu *>(QStringLiteral("ppmFormAgr")))
            m->hide();
        ui::events(controle).onMouseDown(controle, ui::MouseButton::Right, shift, QPoint(4, 4));
        QMenu *menu = janela->findChild<QMenu *>(QStringLiteral("ppmFormAgr"));
        return menu && menu->isVisible() ? menu : nullptr;
    }

    ui::ExceptionHandler anterior;
    QStringList erros;
    int idRotina = 0;
    std::unique_ptr<TJanela> janela;
    TLibCamposAgregados *motor = nullptr;
};

}
