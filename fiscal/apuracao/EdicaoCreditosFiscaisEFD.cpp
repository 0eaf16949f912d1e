/*
 * Builds the window that edits one record of EFDICMSCreditosFiscais, with a grid of the uses of
 * that credit below it. Descricao gives the base editor the table and its key columns, and the
 * constructor adds the credit's fields, the query of the uses and their grid. The uses follow the
 * control on screen, since their query has dtsTabelaEdicao as its master source.
 * AbrirEdicaoCreditosFiscaisEFD creates the window and shows it.
 */
#include "fiscal/apuracao/EdicaoCreditosFiscaisEFD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/MdiHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace creditos_fiscais_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid. The constructor hands it to the base class, at a time when no member of the form
    // exists yet.
    static const TDescricaoApuracaoEFD d = [] {
        TDescricaoApuracaoEFD x{QStringLiteral("EdicaoCreditosFiscaisEFD"),
                                QStringLiteral("Controle de Créditos Fiscais - EFD - Registros 1200/1210"),
                                QStringLiteral("EFDICMSCreditosFiscais"),
                                QStringLiteral("ID"),
                                QStringLiteral("PrxNumCreditosFiscais"),
                                QStringLiteral("ID")};
        // the uses hang on the control by ID_1200; a period keeps a control per adjustment code
        x.ColunaDosDetalhes = QStringLiteral("ID_1200");
        x.ColunaDoCodigo = QStringLiteral("COD_AJ_APUR");
        return x;
    }();
    return d;
}

}

TEdicaoCreditosFiscaisEFD::TEdicaoCreditosFiscaisEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(creditos_fiscais_efd::Descricao(), dono, modo, std::move(solicitante))
{
    // the credit's own values on a second line, which ends with the save button
    auto *linha = new QHBoxLayout;
    // The pointer comes by reference, so the call sets the form's own member. Each call appends a
    // label and its edit, which makes the order of the calls the order on the line.
    const auto campo = [this, linha](TDBEdicao *&e, const char *nome, const char *coluna, const QString &texto) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(coluna));
        auto *rotulo = new QLabel(texto, this);
        rotulo->setBuddy(e);
        linha->addWidget(rotulo);
        linha->addWidget(e);
    };
    campo(edtCodAjuste, "edtCodAjuste", "COD_AJ_APUR", QStringLiteral("Código de ajuste"));
    campo(edtSaldoAnterior, "edtSaldoAnterior", "SLD_CRED", QStringLiteral("Saldo anterior"));
    campo(edtApropriado, "edtApropriado", "CRED_APR", QString::fromUtf8("Apropriado no mês"));
    campo(edtRecebido, "edtRecebido", "CRED_RECEB", QString::fromUtf8("Recebido por transferência"));
    AreaCliente()->addLayout(linha);
    PorBotaoDeGravarNaLinha(linha);

    // :ID bears the name of the master's key column, and ID_1200 is the column by which a use
    // points to its control.
    qryCreditosFiscaisUtilizados.setSql(
        QStringList{QStringLiteral("select * from EFDICMSCreditosFiscaisUtilizados"), QStringLiteral("where ID_1200=:ID"), QStringLiteral("order by ID")});
    qryCreditosFiscaisUtilizados.setMasterSource(&dtsTabelaEdicao);

    auto *caixa = new QGroupBox(QString::fromUtf8("Utilização de créditos fiscais - Registro 1210"), this);
    auto *l = new QVBoxLayout(caixa);
    grdCreditosUtilizados = new TGradeEdicao(caixa);
    grdCreditosUtilizados->setObjectName(QStringLiteral("grdCreditosUtilizados"));
    // An entry holds the column, its width and its title, separated by tabs: TIPO_UTIL, 12, then
    // the title shown.
    grdCreditosUtilizados->setSelected({QString::fromUtf8("TIPO_UTIL\t12\tTipo de utilização"), QString::fromUtf8("NR_DOC\t20\tNº do documento"),
                                        QString::fromUtf8("VL_CRED_UTIL\t14\tTotal do crédito"), QStringLiteral("CHV_DOC\t44\tChave NFe")});
    grdCreditosUtilizados->setDataSource(&dtsCreditosFiscaisUtilizados);
    l->addWidget(grdCreditosUtilizados);
    AreaCliente()->addWidget(caixa, 1);
    // a use hangs on the control by ID_1200; one left without its kind is dropped
    RegistrarGrade(grdCreditosUtilizados, qryCreditosFiscaisUtilizados, {QStringLiteral("TIPO_UTIL")});

    TamanhoFixo(860, 420);
    // Stays last, after the fields and the grid have been created and registered.
    Concluir();
}

namespace fiscal {

void AbrirEdicaoCreditosFiscaisEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoCreditosFiscaisEFD(ui::mainWindow(), 2));
}

}
