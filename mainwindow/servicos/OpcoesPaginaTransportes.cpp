/*
 * Builds the "Transportes" page step by step in code, because it mixes plain options from three
 * data sources with a link button, a list of variables and two groups set side by side. Montar
 * creates the controls and connects their signals, and Ajustar later enables the link according to
 * the company data. The variable list is shared by three paths: the check of the total-value
 * expression, the first showing of the page and the link's click handler.
 * CamposDaPaginaTransportes reports the same option arrays with the names of their tables.
 */
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"
#include "mainwindow/servicos/ExpressaoDoTransporte.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QFormLayout>
#include <QGroupBox>
#include <memory>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
using enum TTipoDeOpcao;

const TCampoDeOpcao kCamposExtrasDoTransporte[] = {
    {"UsarCamposExtrasConTrp", "Usar campos extras no conhecimento de transporte"},
};
// Montar looks this column up again by its name to attach the check of the expression, so a rename
// has to be made in both places.
const TCampoDeOpcao kExpressaoDoTransporte[] = {
    {"ExpValorConTrp", "Expressão para formar o valor total", Texto},
};
const TCampoDeOpcao kTransportesParFN[] = {
    {"SeguroCTNFVinculadas", "Calcular seguro em função das notas fiscais transportadas"},
    {"ImprimirRPAComCTVinculado", "Imprimir RPA apenas se estiver vinculado a conhecimento(s) de transporte"},
};
const TCampoDeOpcao kInicioJornada[] = {
    {"AlmoçoInicioJornada", "Almoço:", Hora},
    {"JantarInicioJornada", "Jantar:", Hora},
    {"PernoiteInicioJornada", "Pernoite:", Hora},
};
const TCampoDeOpcao kFinalJornada[] = {
    {"AlmoçoFinalJornada", "Almoço:", Hora},
    {"JantarFinalJornada", "Jantar:", Hora},
    {"PernoiteFinalJornada", "Pernoite:", Hora},
};
const TCampoDeOpcao kReembolso[] = {
    {"ValorPernoite", "Pernoite:", Texto},
    {"ValorJantar", "Jantar:", Texto},
    {"ValorAlmoço", "Almoço:", Texto},
};

class TPaginaTransportes : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Transportes"); }
    QString Nome() const override { return QStringLiteral("tbsTransportes"); }

    // The calls run from top to bottom of the page, since each one adds its rows to the form after
    // those already there. Moving a call moves its controls on the screen.
    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        // Kept in a member because Ajustar still needs the builder after Montar has returned.
        m_ = std::make_unique<TMontagemDePagina>(pagina);
        TMontagemDePagina &m = *m_;
        m.Campos(nullptr, &janela.dtsPEmpresa, kCamposExtrasDoTransporte);
        lnkCamposExtras_ = m.Link(nullptr, QStringLiteral("Editar"), QStringLiteral("lnkCamposExtrasConTrp"));
        // The button is both sender and context object, so Qt drops the connection when the button
        // is destroyed. The handler refills the list without testing whether it is empty, unlike
        // the tab handler below, because editing the extra columns may have changed the variables.
        QObject::connect(lnkCamposExtras_, &QPushButton::clicked, lnkCamposExtras_,
                         Protegido(&janela, QStringLiteral("TOpcoesSF::lnkCamposExtrasConTrpClick"), [this, &janela] {
                             AbrirCamposExtrasDaOpcao(janela, QStringLiteral("UsarCamposExtrasConTrp"));
                             // The document's variables include its extra columns.
                             PreencherVariaveisDoValorDoTransporte(lvwVariaveis_);
                         }));

        m.Campos(nullptr, &janela.dtsPEmpresa, kExpressaoDoTransporte);
        lvwVariaveis_ = new QTreeWidget(m.Conteudo());
        lvwVariaveis_->setObjectName(QStringLiteral("lvwVariaveis"));
        lvwVariaveis_->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Descrição"), QStringLiteral("Tipo")});
        lvwVariaveis_->setRootIsDecorated(false);
        lvwVariaveis_->setMinimumHeight(120);
        auto *rotulo = new QLabel(QStringLiteral("Variáveis"), m.Conteudo());
        rotulo->setObjectName(QStringLiteral("lblVariaveis"));
        // Needs the content widget's layout to be a QFormLayout; with any other layout the cast
        // gives null.
        qobject_cast<QFormLayout *>(m.Conteudo()->layout())->addRow(rotulo, lvwVariaveis_);
        // Every value typed is checked against the variables the list shows.
        if (janela.tblPEmpresa.isActive())
            if (db::Field *f = janela.tblPEmpresa.findField(QStringLiteral("ExpValorConTrp")))
                ValidarCampoDoValorDoTransporte(*f, lvwVariaveis_);

        m.Campos(nullptr, &janela.dtsParFN, kTransportesParFN);
        QGroupBox *horario = m.Grupo(QStringLiteral("Horário para cálculo (Almoço / Jantar / Pernoite"));
        auto *colunas = new QHBoxLayout;
        QGroupBox *inicio = m.Grupo(QStringLiteral("Início Jornada"), horario);
        QGroupBox *final = m.Grupo(QStringLiteral("Final Jornada"), horario);
        auto *formHorario = qobject_cast<QFormLayout *>(horario->layout());
        // Grupo has already given each box a row of its own in this form. Both must leave it
        // before they join the horizontal layout, as a widget belongs in one layout at a time.
        // removeWidget does not delete them, and they remain children of the same group.
        formHorario->removeWidget(inicio);
        formHorario->removeWidget(final);
        colunas->addWidget(inicio);
        colunas->addWidget(final);
        // The horizontal layout was created without a parent; adding it as a row hands its
        // ownership to the form.
        formHorario->addRow(colunas);
        // The options go into each box's own form, which the move into columns left untouched.
        m.Campos(inicio, &janela.dtsParTS, kInicioJornada);
        m.Campos(final, &janela.dtsParTS, kFinalJornada);
        m.Campos(m.Grupo(QStringLiteral("Valor para reembolso")), &janela.dtsParTS, kReembolso);

        // The list is filled when the page is first shown.
        QTabWidget *abas = janela.pgcOpcoes;
        QObject::connect(abas, &QTabWidget::currentChanged, lvwVariaveis_, [this, abas, pagina](int) {
            // The signal comes for every change of tab, so both tests matter. On the first visit
            // the count is 0 and the list is filled; on a later visit with, say, 12 entries
            // nothing is done. A fill that yields no entries is tried again at the next visit.
            if (abas->currentWidget() == pagina && lvwVariaveis_->topLevelItemCount() == 0)
                PreencherVariaveisDoValorDoTransporte(lvwVariaveis_);
        });
        // The page may go before its table's last notice.
        janela.dtsPEmpresa.onDataChange.chain([this, &janela, viva = std::weak_ptr<bool>(viva_)](db::DataSource &, db::Field *) {
            // This test has to come before any use of the page: once the page is destroyed its
            // viva_ is gone, the weak pointer has expired and the captured `this` no longer points
            // to an object.
            if (!viva.expired())
                Ajustar(janela);
        });
    }

    void Ajustar(TOpcoesSF &janela) override
    {
        // Before Montar has run there is no builder and no link, so the call does nothing.
        if (m_)
            m_->Habilitar(lnkCamposExtras_, OpcaoMarcada(janela.dtsPEmpresa, "UsarCamposExtrasConTrp"));
    }

private:
    std::unique_ptr<TMontagemDePagina> m_;
    // Only its lifetime counts, and the bool is not read. It must not be shared with a
    // longer-lived owner, or the data-change handler would take a destroyed page for a living one.
    std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
    QPushButton *lnkCamposExtras_ = nullptr;
    // Owned by its Qt parent, the content widget, so the page does not delete it.
    QTreeWidget *lvwVariaveis_ = nullptr;
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaTransportes()
{
    return std::make_unique<TPaginaTransportes>();
}

// Must stay in step with Montar: the six entries are the six arrays built there, in the same
// order, each with the table of its data source. An array added to one needs adding to the other.
std::vector<TCamposDaPagina> CamposDaPaginaTransportes()
{
    // Has to be the same text that Nome() returns.
    const char *p = "tbsTransportes";
    return {{p, "PEMPRESA", kCamposExtrasDoTransporte}, {p, "PEMPRESA", kExpressaoDoTransporte},
            {p, "PARFN", kTransportesParFN},            {p, "PARTS", kInicioJornada},
            {p, "PARTS", kFinalJornada},                {p, "PARTS", kReembolso}};
}
