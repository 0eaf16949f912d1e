/*
 * Builds the operational options page, where check boxes suppress fields and tabs of the
 * simplified forms. All suppressions sit inside one outer group that is enabled only while the
 * simplification option is ticked. Each data change of the PARFN source runs that adjustment
 * again, guarded by a token that tells whether the page still exists.
 */
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"

#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"

#include <QGroupBox>
#include <memory>

namespace {
const TCampoDeOpcao kSupressoes[] = {
    {"SuprimirHistórico", "Suprimir campo \"Histórico\""},
    {"SuprimirSITPGTO", "Suprimir campo \"Quitada\""},
    {"SuprimirPISCOFINS", "Suprimir campo \"PIS/COFINS\""},
    {"SuprimirGuiaClassificação", "Suprimir guia \"Classificação\""},
    {"SuprimirGuiaQuitação", "Suprimir guia \"Quitação\""},
    {"SuprimirGuiaFiscalRC", "Suprimir guia \"ICMS (e IPI)\" no Contas a receber"},
};
const TCampoDeOpcao kSupressoesDosItens[] = {
    {"SuprimirNUMREF", "Suprimir campo \"Produto\""},
    {"SuprimirComplemento", "Suprimir campo \"Complemento\""},
    {"SuprimirObservações", "Suprimir campo \"Observações\""},
};
// The captions name just the form, because the title of the surrounding group already says what is
// suppressed.
const TCampoDeOpcao kSupressoesDoTransporte[] = {
    {"SuprimirGuiaTransporteEntrada", "Entrada para estoque"},
    {"SuprimirGuiaTransporteRC", "Contas a receber"},
    {"SuprimirGuiaTransportePG", "Contas a pagar"},
};
const TCampoDeOpcao kSimplificacao[] = {
    {"UsarSimplificaçãoOperacional",
     "Usar simplificação operacional (Entrada para estoque / Venda / Contas a receber / Contas a pagar)"},
};

class TPaginaOperacional : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Operacional"); }
    QString Nome() const override { return QStringLiteral("tbsOperacional"); }

    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        m_ = std::make_unique<TMontagemDePagina>(pagina);
        TMontagemDePagina &m = *m_;
        // The suppressions apply only to the simplified forms.
        grpSupressoes_ = m.Grupo(QString());
        grpSupressoes_->setObjectName(QStringLiteral("grpSupressoes"));
        grpSupressoes_->setFlat(true);
        m.Campos(grpSupressoes_, &janela.dtsParFN, kSupressoes);
        m.Campos(m.Grupo(QStringLiteral("Itens - Entrada para estoque / Venda"), grpSupressoes_), &janela.dtsParFN,
                 kSupressoesDosItens);
        m.Campos(m.Grupo(QStringLiteral("Suprimir guia \"Transporte\""), grpSupressoes_), &janela.dtsParFN,
                 kSupressoesDoTransporte);
        // Placed in the page content and not in the suppression group: inside it, unticking the
        // option would disable the very box needed to tick it again.
        m.Campos(nullptr, &janela.dtsParFN, kSimplificacao);
        // The page may go before its table's last notice.
        janela.dtsParFN.onDataChange.chain([this, &janela, viva = std::weak_ptr<bool>(viva_)](db::DataSource &, db::Field *) {
            // The handler stays chained to the window's source and holds only a weak reference to
            // the token. Once the page is destroyed the token has expired, and the captured page
            // pointer is not touched.
            if (!viva.expired())
                Ajustar(janela);
        });
    }

    // Disabling the outer group also disables the nested ones, as Qt passes the state to children.
    // Before Montar there is no group and the call does nothing.
    void Ajustar(TOpcoesSF &janela) override
    {
        if (grpSupressoes_)
            grpSupressoes_->setEnabled(OpcaoMarcada(janela.dtsParFN, "UsarSimplificaçãoOperacional"));
    }

private:
    std::unique_ptr<TMontagemDePagina> m_;
    // Only its lifetime matters, not its value. Keeping another shared copy would make a destroyed
    // page look alive.
    std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
    QGroupBox *grpSupressoes_ = nullptr;
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaOperacional()
{
    return std::make_unique<TPaginaOperacional>();
}

// Must list the same field tables as Montar; all of them belong to PARFN.
std::vector<TCamposDaPagina> CamposDaPaginaOperacional()
{
    const char *p = "tbsOperacional";
    return {{p, "PARFN", kSupressoes}, {p, "PARFN", kSupressoesDosItens}, {p, "PARFN", kSupressoesDoTransporte},
            {p, "PARFN", kSimplificacao}};
}
