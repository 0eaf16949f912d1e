/*
 * Turns one listed note into on/off flags, held in the order of ControlesDaRegra(). Everything
 * starts off and the status then picks a branch: up to 3, generating, signing, validating and
 * sending can be offered; above 3, looking up the result, consulting and, at 5, cancelling. Inside
 * a branch a later ligar() call overwrites an earlier one, so the broad switch-offs must stay
 * ahead of their exceptions.
 */
#include "nfe/v2/BotoesNfeV2.h"

namespace nfe::v2 {

EstadoDosControles RegraDosBotoesV2(const LinhaDoBalcao &linha, bool numerarNotas)
{
    const QStringList &nomes = ControlesDaRegra();
    QList<bool> h(nomes.size(), false);
    // The names must exist in ControlesDaRegra(): indexOf() gives -1 for an unknown one, which is
    // no valid index.
    const auto ligar = [&](std::initializer_list<const char *> cs, bool v) {
        for (const char *c : cs)
            h[nomes.indexOf(QString::fromLatin1(c))] = v;
    };
    const int s = StatusComoInteiro(linha.StatusInterno);
    const QString marca = linha.Contigencia.trimmed();
    // any mark but "N" is a note generated in contingency: only the contingency step generates it again
    const bool contingencia = marca != u"N";
    const auto numeracao = [&] {
        if (contingencia) {
            ligar({"btnGerar"}, false);
            ligar({"btnContigencia"}, true);
        } else {
            // Mark "N", NUMDOC 0 and numbering off leave both commands off; a NUMDOC of 1540 turns
            // both on whatever the setting.
            ligar({"btnGerar", "btnContigencia"}, numerarNotas || linha.NUMDOC != 0);
        }
    };
    ligar({"cbxRegistro"}, linha.NUMDOC < 1);
    ligar({"lblAjusteDuplicidade", "lblMontarProcNFe", "lblEmailXML"}, false);
    if (s <= 3) {
        ligar({"btnBuscaResultado", "btnConsultarNFe", "btnCancelar", "btnGerarCCe", "lblImprimirCCe", "btnDanfe", "lblEmailXML"}, false);
        ligar({"lblConferirDANFE"}, linha.NUMINT >= 1);
        numeracao();
        ligar({"btnAssinar", "btnValidar", "btnEnviar"}, false);
        if (s == 1) {
            ligar({"btnAssinar", "btnEnviar"}, true);
            ligar({"btnDanfe"}, marca == u"2" || marca == u"5");
        } else if (s == 2) {
            ligar({"btnValidar"}, true);
        } else if (s == 3) {
            ligar({"btnValidar", "btnEnviar"}, true);
            ligar({"lblImprimirCCe"}, linha.CCeNumeroCorrecao > 0);
        }
    } else {
        ligar({"btnGerar", "btnContigencia", "btnValidar", "btnAssinar", "btnEnviar", "btnCancelar", "btnGerarCCe", "lblImprimirCCe", "lblMontarProcNFe",
               "btnDanfe", "lblConferirDANFE"},
              false);
        ligar({"btnBuscaResultado", "btnConsultarNFe"}, true);
        if (s == 5) {
            ligar({"btnCancelar", "btnDanfe", "btnGerarCCe", "lblEmailXML", "lblMontarProcNFe"}, true);
            ligar({"btnBuscaResultado"}, false);
            ligar({"lblImprimirCCe"}, linha.CCeNumeroCorrecao > 0);
        } else if (s == 6 || s == 7) {
            ligar({"btnBuscaResultado"}, false);
        } else if (s == 9) {
            // Gives generation back after the switch-off at the top of this branch, so it cannot
            // move before it.
            numeracao();
            ligar({"btnBuscaResultado"}, false);
        }
    }
    return EstadoDosControles{h};
}

} // namespace nfe::v2
