/*
 * Gives the per-state form its ST shape: table, titles, number column and obligations all go to
 * the base constructor, which builds the screen from them. The derived class adds no behaviour, so
 * a change here alters data and not flow.
 */
#include "fiscal/apuracao/EdicaoApuracaoICMSSTEFD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"

namespace fiscal {

const QStringList &ObrigacoesDoICMSST()
{
    // The per-state constructor stores the left three characters of an entry, so each must begin
    // with a three-character code: "006-ICMS resultante..." is stored as "006".
    static const QStringList obrigacoes = {
        QString::fromUtf8("001-ICMS da substituição tributária pelas entradas"),
        QString::fromUtf8("002-ICMS da substituição tributária pelas saídas para o Estado"),
        QString::fromUtf8("006-ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza"),
        QString::fromUtf8("999-ICMS da substituição tributária pelas saídas para outro Estado"),
    };
    return obrigacoes;
}

}

namespace apuracao_st_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoICMSSTEFD"),
                                         QString::fromUtf8("Apuração do ICMS ST- EFD - Registros E200/E210"),
                                         QString::fromUtf8("ApuraçãoICMSSTEFD"),
                                         QString::fromUtf8("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoICMSSTEFD"),
                                         QStringLiteral("NUMAPURACAO"),
                                         QStringLiteral("UF")};
    return d;
}

TFormaDaApuracaoPorEstado Forma()
{
    // The titles are matched to the grids by position: adjustments, processes, documents,
    // obligations. Swapping two of them would put a title over the wrong grid.
    return {QString::fromUtf8("ApuraçãoICMSSTEFD"),
            {QString::fromUtf8("Ajustes da Apuração - Registro E220"), QString::fromUtf8("Ajustes - Processos e/ou Documentos de Arrecadação - Reg E230"),
             QString::fromUtf8("Ajustes - Documentos Fiscais - Registro E240"), QString::fromUtf8("Operações Próprias - Registro E250")},
            fiscal::ObrigacoesDoICMSST()};
}

}

TEdicaoApuracaoICMSSTEFD::TEdicaoApuracaoICMSSTEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoPorEstadoEFD(apuracao_st_efd::Descricao(), apuracao_st_efd::Forma(), dono, modo, std::move(solicitante))
{
}

namespace fiscal {

void AbrirEdicaoApuracaoICMSSTEFD()
{
    // Lives to the end of the function, so it spans both building and showing the form.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoICMSSTEFD(ui::mainWindow(), 2));
}

}
