/*
 * Opens the editor of the DIFAL apuração, which is set up by two values: Descricao names the
 * header table, its key and its numbering, and Forma gives the section titles and the obligations
 * offered. The constructor passes both on to TEdicaoApuracaoPorEstadoEFD and adds nothing of its
 * own.
 */
#include "fiscal/apuracao/EdicaoApuracaoICMSDifalEFD.h"

#include "fiscal/apuracao/EdicaoApuracaoICMSEFD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"

namespace apuracao_difal_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    // The last value fills ColunaDoEstado: with "UF" there, a branch and period can hold one
    // header per state, say one for SP and one for RJ, where the ICMS editor leaves it empty.
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoICMSDifalEFD"),
                                         QString::fromUtf8("Apuração do ICMS Difal - EFD - Registros E300/E310"),
                                         QString::fromUtf8("ApuraçãoICMSDifalEFD"),
                                         QString::fromUtf8("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoICMSDifalEFD"),
                                         QStringLiteral("NUMAPURACAO"),
                                         QStringLiteral("UF")};
    return d;
}

TFormaDaApuracaoPorEstado Forma()
{
    return {QString::fromUtf8("ApuraçãoICMSDifalEFD"),
            {QString::fromUtf8("Ajustes - Registro E311"), QString::fromUtf8("Ajustes - Processos e/ou Documentos de Arrecadação - Reg E312"),
             QString::fromUtf8("Ajustes - Documentos Fiscais - Registro E313"), QString::fromUtf8("Operações Próprias - Registro E316")},
            fiscal::ObrigacoesDoICMS(), true, true};
}

}

TEdicaoApuracaoICMSDifalEFD::TEdicaoApuracaoICMSDifalEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoPorEstadoEFD(apuracao_difal_efd::Descricao(), apuracao_difal_efd::Forma(), dono, modo, std::move(solicitante))
{
}

namespace fiscal {

void AbrirEdicaoApuracaoICMSDifalEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoICMSDifalEFD(ui::mainWindow(), 2));
}

}
