/*
 * Builds the IPI apuração form: a previous credit balance in the header line and one grid of
 * adjustments that follows the header record. The constructor goes from the header field to the
 * child query, the grid, the lists its cells use and the grid's registration with the base class.
 * Unlike the per-state form, it sets no dataset handlers of its own.
 */
#include "fiscal/apuracao/EdicaoApuracaoIPIEFD.h"

#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/MdiHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace apuracao_ipi_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoIPIEFD"),
                                         QStringLiteral("Apuração do IPI - EFD - Registro E500/E520"),
                                         QStringLiteral("ApuraçãoIPIEFD"),
                                         QStringLiteral("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoIPIEFD"),
                                         QStringLiteral("NUMAPURACAO")};
    return d;
}

// A cell's list of a column of the adjustments, from the data dictionary ("description=code"
// shown as the description, stored as the code).
TwwDBComboBox *ListaDoDicionario(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo)
{
    // The one name in campo serves twice: as the field the list is bound to and as the dictionary
    // column whose items it offers. The two must therefore stay equal.
    return fiscal::ListaDaApuracao(pai, nome, fonte, campo, fiscal::ItensDoDicionarioDaApuracao(campo, "ApuraçãoIPIEFDAjustes"));
}

}

TEdicaoApuracaoIPIEFD::TEdicaoApuracaoIPIEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(apuracao_ipi_efd::Descricao(), dono, modo, std::move(solicitante))
{
    edtSaldoCredorAnterior = new TDBEdicao(this, QStringLiteral("edtSaldoCredorAnterior"), &dtsTabelaEdicao, QStringLiteral("SaldoCredorAnterior"));
    auto *rotulo = new QLabel(QStringLiteral("Saldo credor anterior"), this);
    rotulo->setBuddy(edtSaldoCredorAnterior);
    LinhaDoCabecalho()->addWidget(rotulo);
    LinhaDoCabecalho()->addWidget(edtSaldoCredorAnterior);

    // The parameter bears the name of the header's key column, and the master source set below
    // ties the rows to the header record shown.
    qryApuracaoAjustes.setSql(QStringList{QStringLiteral("select * from [ApuraçãoIPIEFDAjustes]"), QStringLiteral("where [NumApuração]=:NumApuração"),
                                          QStringLiteral("order by CodAjuste")});
    qryApuracaoAjustes.setMasterSource(&dtsTabelaEdicao);

    auto *caixa = new QGroupBox(QStringLiteral("Ajustes - Registro E530"), this);
    auto *l = new QVBoxLayout(caixa);
    grdAjustes = new TGradeEdicao(caixa);
    grdAjustes->setObjectName(QStringLiteral("grdAjustes"));
    // Each entry is column, width and title, parted by tabs.
    grdAjustes->setSelected({QStringLiteral("TipoAjuste\t12\tTipo de Ajuste"), QStringLiteral("DescriçãoAjuste\t40\tDescrição"),
                             QStringLiteral("CodAjuste\t6\tCódigo"), QStringLiteral("ValorAjuste\t14\tValor"),
                             QStringLiteral("NúmeroDoc\t20\tNº Documento/Processo"), QStringLiteral("Origem\t12\tOrigem")});
    grdAjustes->setDataSource(&dtsApuracaoAjustes);
    l->addWidget(grdAjustes);
    AreaCliente()->addWidget(caixa, 1);

    // The object names given to the two lists are the ones setControlType cites below; renaming
    // one means changing both places.
    cbxTipoAjuste = apuracao_ipi_efd::ListaDoDicionario(caixa, "cbxTipoAjuste", dtsApuracaoAjustes, "TipoAjuste");
    cbxOrigem = apuracao_ipi_efd::ListaDoDicionario(caixa, "cbxOrigem", dtsApuracaoAjustes, "Origem");
    grdAjustes->setControlType({QStringLiteral("TipoAjuste;CustomEdit;cbxTipoAjuste;F"), QStringLiteral("Origem;CustomEdit;cbxOrigem;F")});
    // CodAjuste is the column an adjustment row stands by, and the query sorts on it too.
    RegistrarGrade(grdAjustes, qryApuracaoAjustes, {QStringLiteral("CodAjuste")});

    TamanhoFixo(800, 450);
    // Comes last, once the query, the grid and its lists exist and the grid is registered.
    Concluir();
}

namespace fiscal {

void AbrirEdicaoApuracaoIPIEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoIPIEFD(ui::mainWindow(), 2));
}

}
