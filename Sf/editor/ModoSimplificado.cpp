// The simplified operational mode: what each of the company's suppression flags takes off a
// new document's window.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

#include <QLabel>
#include <QTabWidget>

namespace sf {

namespace {

using S = Supressao;
// Each row ties a company parameter to an effect, its target and a condition on the document kind
// and the receivable side. The target is null where the effect has fixed controls, a column name
// for the items' grid, or widget names separated by commas for tabs. Parameter names carry accents
// and are read as UTF-8; targets are read as Latin-1 and should stay plain ASCII. For kind 0,
// tbsTransporte follows the RC parameter when receivable and the PG one otherwise.
const SupressaoDoModoSimplificado kSupressoes[] = {
    {"SuprimirHistórico", S::Historico, nullptr, [](int, bool) { return true; }},
    {"SuprimirSITPGTO", S::Quitado, nullptr, [](int, bool) { return true; }},
    {"SuprimirNUMREF", S::ColunaDosItens, "NUMREF", [](int t, bool) { return t == 7 || t == 14; }},
    {"SuprimirComplemento", S::ColunaDosItens, "COMPLEMENTO", [](int t, bool) { return t == 7 || t == 14; }},
    {"SuprimirObservações", S::ColunaDosItens, "COMPLEMENT", [](int t, bool) { return t == 7 || t == 14; }},
    {"SuprimirGuiaFiscalRC", S::Guias, "tbsFiscal", [](int t, bool r) { return r && t == 0; }},
    {"SuprimirGuiaQuitação", S::Guias, "tbsQuitacao", [](int, bool) { return true; }},
    {"SuprimirGuiaClassificação", S::Guias, "tbsClassificacao,tbsCategoria", [](int, bool) { return true; }},
    {"SuprimirGuiaTransportePG", S::Guias, "tbsTransporte", [](int t, bool r) { return !r && t == 0; }},
    {"SuprimirGuiaTransporteRC", S::Guias, "tbsTransporte", [](int t, bool r) { return r && t == 0; }},
    {"SuprimirGuiaTransporteEntrada", S::Guias, "tbsTransporte", [](int t, bool) { return t == 7; }},
};

} // namespace

std::span<const SupressaoDoModoSimplificado> SupressoesDoModoSimplificado() { return kSupressoes; }

// The condition is tested first, so only parameters that matter for the document are read. Both s
// and S switch a row on; a missing parameter comes back empty and leaves it off. The pointers
// refer to the static table and stay valid.
std::vector<const SupressaoDoModoSimplificado *> SupressoesQueSeAplicam(int tipo, bool receber,
                                                                       const std::function<QString(const char *)> &parametro)
{
    std::vector<const SupressaoDoModoSimplificado *> r;
    for (const SupressaoDoModoSimplificado &s : kSupressoes)
        if (s.Condicao(tipo, receber) && parametro(s.Parametro).toUpper() == u"S")
            r.push_back(&s);
    return r;
}

// Only takes things away: nothing here shows a suppressed control again when a parameter is off.
void AplicarModoSimplificado(TEdicaoDocFinanceiro &e)
{
    const bool p15 = PersonalizacaoCliente15();
    for (const SupressaoDoModoSimplificado *s :
         SupressoesQueSeAplicam(e.TipoDocumento(), e.Receber(), [](const char *c) { return leitura::Parametro(c); })) {
        switch (s->Efeito) {
        case S::Historico:
            if (p15) {
                if (e.edtHistorico)
                    e.edtHistorico->hide();
                if (e.lblHistorico)
                    e.lblHistorico->hide();
            } else if (e.edtHistorico) {
                // The box stays visible and can be clicked, but Tab now skips it.
                e.edtHistorico->setFocusPolicy(Qt::ClickFocus);
            }
            break;
        case S::Quitado:
            if (e.edtQuitado)
                e.edtQuitado->hide();
            break;
        case S::ColunaDosItens:
            if (TGradeEdicao *g = e.GradeDeItens())
                RemoverCampoSelecionadoGrade(*g, QString::fromLatin1(s->Alvo));
            break;
        case S::Guias:
            for (const QString &nome : QString::fromLatin1(s->Alvo).split(u','))
                if (auto *guia = e.findChild<QWidget *>(nome); guia && e.pgcInfo && e.pgcInfo->indexOf(guia) >= 0)
                    e.pgcInfo->setTabVisible(e.pgcInfo->indexOf(guia), false);
            break;
        }
    }
}

} // namespace sf
