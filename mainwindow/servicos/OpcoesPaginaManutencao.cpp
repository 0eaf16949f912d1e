/*
 * Defines the maintenance options page, whose plain fields come from declarative groups and whose
 * two larger panels come from editors registered by name. When its extras are built, the page
 * looks up each panel in the registry and embeds the editor found, or puts a disabled explanatory
 * panel in its place. Embedded editors are loaded at once, report changes to the window through a
 * callback, and are applied when the page writes to the database. Registration must therefore come
 * before the page is built.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// Declared ahead of the page class, which consults the registry before the definition further
// down.
QHash<QString, TCriadorDeEditorDaManutencao> &EditoresDaPaginaManutencao();

namespace {
using T = TTipoDeOpcao;

const char *const kPesquisaServicoAtivo = PesquisaDeOpcao::ServicosAtivos;
const char *const kPesquisaProdutoManutencao = PesquisaDeOpcao::Produtos;

// The list items are written as caption=value, so "3-Gerar OS Corretiva=3" pairs that caption with
// 3.
const TCampoDeOpcao kManutencaoFrota[] = {
    {"DESABGETS", "Desabilitar marcação e acumulado na edição de equipamento"},
    {"GerIntBasePrevisto", "Gerar intervenção com base no acumulado previsto da intervenção anterior"},
    {"PorcMaxRepo", "Porcentual máximo  para reposição:", T::Texto},
    {"SempreBuscarMarcacao", "Sempre buscar marcação"},
    {"ModoTratamentoItensPendentesOS", "Modo de tratamento dos itens pendentes de uma OS", T::Lista,
     "1-Nenhum=1;2-Gerar Serviços Preditivos=2;3-Gerar OS Corretiva=3"},
};
const TCampoDeOpcao kIntegrada[] = {
    {"ManutençãoIntegrada", "Manutenção Integrada"},
};
const TCampoDeOpcao kNaoIntegrada[] = {
    {"ServicoPadraoCorretivas", "Serviço padrão para as corretivas", T::Pesquisa, nullptr, kPesquisaServicoAtivo,
     "CODIGO"},
    {"ProdutoPadraoLubrificacao", "Produto padrão para as lubrificações", T::Pesquisa, nullptr,
     kPesquisaProdutoManutencao, "Numref"},
    {"ProdutoPadraoPneus", "Produto padrão para os pneus", T::Pesquisa, nullptr, kPesquisaProdutoManutencao, "Numref"},
    {"CompartimentoPadrao", "Compatimento padrão para as corretivas", T::Pesquisa, nullptr, PesquisaDeOpcao::Compartimentos,
     "codigo"},
};
const TCampoDeOpcao kPreventivas[] = {
    {"ServicoPrincipalPreventivas", "Serviço principal das preventivas", T::Pesquisa, nullptr, kPesquisaServicoAtivo,
     "CODIGO"},
    {"InformarHorimetroRealizacao", "Informar horímetro de realização das preventivas"},
};

// Each entry names one table, which is why PARFROTA appears twice, around the PEMPRESA groups.
// Only the third group has an object name, because Ajustar has to find it.
const TGrupoDeOpcoes kGruposManutencao[] = {
    {nullptr, nullptr, "PARFROTA", kManutencaoFrota},
    {nullptr, nullptr, "PEMPRESA", kIntegrada},
    {"pnlManutencaoNaoIntegrada", nullptr, "PEMPRESA", kNaoIntegrada},
    {nullptr, nullptr, "PARFROTA", kPreventivas},
};

class TPaginaManutencao : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Manutenção"); }
    QString Nome() const override { return QStringLiteral("tbsManutencao"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposManutencao; }

    // Applies the embedded editors in the order they were built, interventions before sequences.
    // With no editor registered the list is empty and nothing happens.
    void AplicarNoBanco(TOpcoesSF &) override
    {
        for (TEditorDaPaginaManutencao *e : editores_)
            e->Aplicar();
    }

    // The defaults for non-integrated maintenance are shown only while "ManutençãoIntegrada" is
    // unticked. The group name must match the one in kGruposManutencao, otherwise the panel simply
    // stays visible.
    void Ajustar(TOpcoesSF &) override
    {
        if (QWidget *painel = Grupo(QStringLiteral("pnlManutencaoNaoIntegrada")))
            painel->setVisible(!Marcado(QStringLiteral("ManutençãoIntegrada")));
    }

protected:
    void MontarExtras(TOpcoesSF &janela) override
    {
        // The editors of intervention types and maintenance sequences come with the
        // maintenance module; without it their places stay on the page, disabled.
        editor(janela, QStringLiteral("Intervenções"), QStringLiteral("pnlIntMan"),
               QStringLiteral("O editor de tipos de intervenção ainda não existe nesta versão."));
        editor(janela, QStringLiteral("Sequências"), QStringLiteral("pnlSeqMan"),
               QStringLiteral("O editor de sequências de manutenção ainda não existe nesta versão."));
    }

private:
    // Plain pointers that this class never deletes. They must remain valid for as long as
    // AplicarNoBanco can be called.
    std::vector<TEditorDaPaginaManutencao *> editores_;
    void editor(TOpcoesSF &janela, const QString &rotulo, const QString &nome, const QString &dica)
    {
        if (const auto criador = EditoresDaPaginaManutencao().constFind(nome); criador != EditoresDaPaginaManutencao().cend()) {
            QWidget *dono = corpo_->parentWidget();
            auto *titulo = new QLabel(rotulo, dono);
            // Swaps the three-letter prefix: "pnlIntMan" gives "lblIntMan". Panel names need a
            // prefix of exactly that length.
            titulo->setObjectName(QStringLiteral("lbl") + nome.mid(3));
            auto *painel = new QFrame(dono);
            painel->setObjectName(nome);
            painel->setMinimumHeight(160);
            auto *l = new QVBoxLayout(painel);
            l->setContentsMargins(0, 0, 0, 0);
            // The callback holds the window by reference, so the window must outlive the editor.
            // The creator must not return null, since the result is used below without a test.
            TEditorDaPaginaManutencao *e = (*criador)(painel, [&janela] { janela.Alterado(); });
            // The editor interface is not itself known to be a widget, hence the cast. An editor
            // that is no widget is still loaded and applied, but is not placed in the panel.
            if (auto *w = dynamic_cast<QWidget *>(e))
                l->addWidget(w);
            corpo_->addWidget(titulo);
            corpo_->addWidget(painel, 1);
            editores_.push_back(e);
            e->Carregar();
            return;
        }
        indisponivel(rotulo, nome, dica);
    }
    // Uses the same object names as the real editor's label and panel, so a lookup by name works
    // in both cases. The reason appears as visible text as well as in the tooltip.
    void indisponivel(const QString &rotulo, const QString &nome, const QString &dica)
    {
        QWidget *dono = corpo_->parentWidget();
        auto *titulo = new QLabel(rotulo, dono);
        titulo->setObjectName(QStringLiteral("lbl") + nome.mid(3));
        auto *painel = new QFrame(dono);
        painel->setObjectName(nome);
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setMinimumHeight(80);
        painel->setEnabled(false);
        painel->setToolTip(dica);
        auto *texto = new QLabel(dica, painel);
        texto->setWordWrap(true);
        (new QVBoxLayout(painel))->addWidget(texto);
        corpo_->addWidget(titulo);
        corpo_->addWidget(painel);
    }
};
}

// The function-local static is created on first use, so registering during static initialisation
// works whatever the order of the translation units.
QHash<QString, TCriadorDeEditorDaManutencao> &EditoresDaPaginaManutencao()
{
    static QHash<QString, TCriadorDeEditorDaManutencao> editores;
    return editores;
}

// Registering the same panel name again replaces the earlier creator.
void RegistrarEditorDaPaginaManutencao(const QString &painel, TCriadorDeEditorDaManutencao criador)
{
    EditoresDaPaginaManutencao().insert(painel, std::move(criador));
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaManutencao()
{
    return std::make_unique<TPaginaManutencao>();
}
