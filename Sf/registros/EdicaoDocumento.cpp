/*
 * Edits the document types of the DOCUMENT table and shows only the panels that suit the type
 * being edited. A table of rules turns the type's text into panel switches, and AjustarComponente
 * applies them, along with the fiscal model and the height. It runs when the type or model changes
 * and when the base class refreshes its controls. The constructor creates the panels before
 * opening the table, because the adjustment needs both.
 */
#include "Sf/registros/EdicaoDocumento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace sf {

// Decides from the type's text alone which panels apply. Spaces around it and letter case are
// ignored, so " cheque " counts as "Cheque", but accents must match. Every switch is assigned, so
// an empty or unknown type turns them all off. "Cartão de crédito" is the one type that sets two:
// MeioPagamento and DiaEditavel.
PaineisDoTipo PaineisDoTipoDeDocumento(const QString &tipo)
{
    const auto e = [&](const char *nome) { return tipo.trimmed().compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0; };
    PaineisDoTipo p;
    p.Cobranca = e("Cobrança");
    p.Faturamento = e("Conta a pagar/receber") || e("Nota de serviço") || e("Nota de estoque") || e("Despesa") || e("RPA");
    p.FormaPagamento = e("Pagamento escritural");
    p.MeioPagamento = e("Bancário") || e("Dinheiro") || e("Cheque") || e("Cartão de débito") || e("Cartão de crédito");
    p.DiaEditavel = e("Cartão de crédito");
    return p;
}

// The fiscal models, built once and shared. Each text must begin with its two-character code,
// since the edit window stores the first two characters: "55-Nota Fiscal Eletrônica" is kept as
// "55".
const QStringList &ModelosFiscais()
{
    static const QStringList modelos = [] {
        QStringList m;
        for (const char *t : {"00-Documento não fiscal", "01-Nota Fiscal", "1B-Nota Fiscal Avulsa",
                              "02-Nota Fiscal de Venda a Consumidor", "2D-Cupom Fiscal emitido por ECF",
                              "2E-Bilhete de Passagem emitido por ECF", "04-Nota Fiscal de Produtor",
                              "06-Nota Fiscal/Conta de Energia Elétrica", "07-Nota Fiscal de Serviço de Transporte",
                              "08-Conhecimento de Transporte Rodoviário de Cargas", "8B-Conhecimento de Transporte de Cargas Avulso",
                              "09-Conhecimento de Transporte Aquaviário de Cargas", "10-Conhecimento Aéreo",
                              "11-Conhecimento de Transporte Ferroviário de Cargas", "13-Bilhete de Passagem Rodoviário",
                              "14-Bilhete de Passagem Aquaviário", "15-Bilhete de Passagem e Nota de Bagagem",
                              "16-Bilhete de Passagem Ferroviário", "17-Despacho de Transporte", "18-Resumo de Movimento Diário",
                              "20-Ordem de Coleta de Cargas", "21-Nota Fiscal de Serviço de Comunicação",
                              "22-Nota Fiscal de Serviço de Telecomunicação", "23-GNRE",
                              "24-Autorização de Carregamento e Transporte", "25-Manifesto de Carga",
                              "26-Conhecimento de Transporte Multimodal de Cargas", "27-Nota Fiscal de Transporte Ferroviário de Cargas",
                              "28-Nota Fiscal/Conta de Fornecimento de Gás Canalizado",
                              "29-Nota Fiscal/Conta de Fornecimento de Água Canalizada", "30-Bilhete/Recibo do Passageiro",
                              "55-Nota Fiscal Eletrônica", "57-Conhecimento de Transporte Eletrônico - CT-e",
                              "59-Cupom Fiscal Eletrônico - CF-e", "60-Cupom Fiscal Eletrônico CF-e-ECF",
                              "63-Bilhete de Passagem Eletrônico - BP-e", "65-Nota Fiscal Eletrônica ao Consumidor Final - NFC-e",
                              "67-Conhecimento de Transporte Eletrônico para Outros Serviços - CT-e OS"})
            m << QString::fromUtf8(t);
        return m;
    }();
    return modelos;
}

}

namespace {

// Makes a named panel and hands its form layout back through campos, replacing what the pointer
// held. The margins are zero so that the panel adds no indent of its own around its rows.
QWidget *Painel(QWidget *dono, const QString &nome, QFormLayout *&campos)
{
    auto *p = new QWidget(dono);
    p->setObjectName(nome);
    campos = new QFormLayout(p);
    campos->setContentsMargins(0, 0, 0, 0);
    return p;
}

}

TEdicaoDocumento::TEdicaoDocumento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoDocumento"));
    setWindowTitle(QStringLiteral("Documento: Edição"));
    // Both queries use the Geral connection, where DOCUMENT is read; without ModuloDados neither
    // is given one here.
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Geral);
        qryDoc.setConnection(&ModuloDados->Geral);
    }
    // There is no condition, so the window works over all document types, not on one chosen by
    // key. qryDoc is a separate reading of the same table that only feeds the list of documents to
    // generate.
    TabelaEdicao.setSql(QStringLiteral("select * from DOCUMENT"));
    qryDoc.setSql(QStringLiteral("select descdoc, coddoc from DOCUMENT where tipo = :TIPO order by descdoc"));
    AdicionarComponente(qryDoc);

    // The helpers take the member pointer by reference and fill it in, so each control is created,
    // bound to its field and added to the form in one call. Field names are read as UTF-8 because
    // some have accents, such as "ECF_Série".
    const auto edicao = [&](QFormLayout *campos, TDBEdicao *&e, const char *nome, const char *campo, const QString &rotulo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(campo));
        campos->addRow(rotulo, e);
    };
    const auto combo = [&](QFormLayout *campos, TwwDBComboBox *&c, const char *nome, const char *campo, const QString &rotulo) {
        c = new TwwDBComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
        campos->addRow(rotulo, c);
    };

    auto *campos = new QFormLayout;
    edtCoddoc = new TChaveDeTexto(this, QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"));
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    campos->addRow(QStringLiteral("Código"), edtCoddoc);
    edicao(campos, edtDescdoc, "edtDescdoc", "DESCDOC", QStringLiteral("Descrição"));
    combo(campos, edtTipo, "edtTipo", "TIPO", QStringLiteral("Tipo"));
    {
        // These texts must match the ones compared in PaineisDoTipoDeDocumento, where all twelve
        // appear. A type added only here could be chosen but would show none of the type panels.
        QStringList tipos;
        for (const char *t : {"Cobrança", "Conta a pagar/receber", "Nota de serviço", "Nota de estoque", "Despesa", "RPA",
                              "Pagamento escritural", "Bancário", "Dinheiro", "Cheque", "Cartão de débito", "Cartão de crédito"})
            tipos << QString::fromUtf8(t);
        edtTipo->DefinirItens(tipos);
    }
    edtDia = new TDBEdicao(this, QStringLiteral("edtDia"), &dtsTabelaEdicao, QStringLiteral("Dia"));
    lblDia = new QLabel(QStringLiteral("Vencimento"), this);
    lblDia->setObjectName(QStringLiteral("lblDia"));
    campos->addRow(lblDia, edtDia);
    AreaCliente()->addLayout(campos);

    // One pointer serves all the panels: each Painel call points it at the new layout, so a
    // panel's fields must be created before the next Painel call.
    QFormLayout *c = nullptr;
    pnlCobranca = Painel(this, QStringLiteral("pnlCobranca"), c);
    combo(c, edtNumeracao, "edtNumeracao", "NUMERACAO", QStringLiteral("Numeração"));
    // In each item the text before the tab is shown and the part after it is stored: choosing
    // "Derivada" puts "D" in NUMERACAO.
    edtNumeracao->DefinirItens({QStringLiteral("Informada\tI"), QStringLiteral("Derivada\tD"), QStringLiteral("Serial\tS")});
    AreaCliente()->addWidget(pnlCobranca);

    pnlFaturamento = Painel(this, QStringLiteral("pnlFaturamento"), c);
    // The items are not set here; ReabrirDocumentos fills them from the table further down.
    combo(c, cbxCoddocger, "cbxCoddocger", "CODDOCGER", QStringLiteral("Documento a gerar no faturamento"));
    edicao(c, edtCadastro, "edtCadastro", "CADFAT", QStringLiteral("Cadastro"));
    AreaCliente()->addWidget(pnlFaturamento);

    pnlFormaPagamento = Painel(this, QStringLiteral("pnlFormaPagamento"), c);
    edicao(c, edtFormaPagamento, "edtFormaPagamento", "FormaPagamento", QStringLiteral("Forma de pagamento"));
    AreaCliente()->addWidget(pnlFormaPagamento);

    pnlMeioPagamento = Painel(this, QStringLiteral("pnlMeioPagamento"), c);
    edicao(c, edtTipoNFe, "edtTipoNFe", "TipoNFe", QStringLiteral("Meio de pagamento NFe"));
    AreaCliente()->addWidget(pnlMeioPagamento);

    pnlModeloFiscal = Painel(this, QStringLiteral("pnlModeloFiscal"), c);
    combo(c, edtModeloFiscal, "edtModeloFiscal", "MODFISCAL", QStringLiteral("Código do Documento Fiscal"));
    {
        QStringList itens;
        for (const QString &m : sf::ModelosFiscais())
            itens << m + u'\t' + m.left(2);
        edtModeloFiscal->DefinirItens(itens);
    }
    combo(c, cbxEmissaoTerceiros, "cbxEmissaoTerceiros", "EmissãoTerceiros", QStringLiteral("Emissão por terceiros"));
    cbxEmissaoTerceiros->DefinirItens({QStringLiteral("S"), QStringLiteral("N")});
    edicao(c, edtECFModelo, "edtECFModelo", "ECF_Modelo", QStringLiteral("Modelo do ECF"));
    edicao(c, edtECFSerie, "edtECFSerie", "ECF_Série", QStringLiteral("Série do ECF"));
    edicao(c, edtECFCaixa, "edtECFCaixa", "ECF_Caixa", QStringLiteral("Número do Caixa"));
    AreaCliente()->addWidget(pnlModeloFiscal);

    pnlBHISSDigital = Painel(this, QStringLiteral("pnlBHISSDigital"), c);
    edicao(c, edtModeloISSDigital, "edtModeloISSDigital", "ModeloDES30", QStringLiteral("Modelo (BHISSDigital / DES)"));
    AreaCliente()->addWidget(pnlBHISSDigital);
    AreaCliente()->addStretch();

    btnCancelar->hide();
    // Chained rather than assigned, so a handler already on the event is kept. The panels then
    // follow the type as soon as it is changed in the box.
    edtTipo->OnChange.chain([this](QObject *) { AjustarComponente(); });

    // The combo boxes exist by now, so the list can be filled. The table is opened before the
    // model field's handler is attached below.
    ReabrirDocumentos();
    TabelaEdicao.open();
    Inicializar();
    // A new model shows or hides the ECF fields at once, not only when the record changes.
    TabelaEdicao.fieldByName(QStringLiteral("MODFISCAL")).onChange.chain([this](db::Field &) { AjustarComponente(); });
    // Sets the first layout once everything is created and open; the handlers above act only on
    // later changes.
    AjustarComponente();
}

// Loads the "Cobrança" documents as choices for the document that invoicing generates, sorted by
// description. It closes the query first, so calling it again picks up changes in the table.
void TEdicaoDocumento::ReabrirDocumentos()
{
    qryDoc.close();
    qryDoc.paramByName(QStringLiteral("TIPO")).setValue(QString::fromUtf8("Cobrança"));
    qryDoc.open();
    QStringList itens;
    // Each item is the description, a tab and the code, so the user sees descdoc while CODDOCGER
    // stores coddoc.
    for (qryDoc.first(); !qryDoc.eof(); qryDoc.next())
        itens << qryDoc.fieldByName(QStringLiteral("descdoc")).asString() + u'\t' + qryDoc.fieldByName(QStringLiteral("coddoc")).asString();
    if (cbxCoddocger)
        cbxCoddocger->DefinirItens(itens);
}

// The base class goes first; the adjustment then has the last word on which panels are visible and
// which fields are enabled.
void TEdicaoDocumento::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    AjustarComponente();
}

// Brings panels, enabled fields and window height in line with the current type and model. It
// works everything out afresh and may be called any number of times with the same result.
void TEdicaoDocumento::AjustarComponente()
{
    // Refreshes can arrive while the window is still being built. Without the panels or an open
    // table there is nothing to adjust, and reading the fields below would fail.
    if (!pnlCobranca || !TabelaEdicao.isActive())
        return;
    // The text in the box wins over the field, because a type just picked may not have reached the
    // record yet. It is converted to its stored form; only an empty box falls back to the record's
    // TIPO.
    const QString tipo = edtTipo->currentText().isEmpty() ? TabelaEdicao.fieldByName(QStringLiteral("TIPO")).asString()
                                                         : edtTipo->ValorArmazenado(edtTipo->currentText());
    const sf::PaineisDoTipo p = sf::PaineisDoTipoDeDocumento(tipo);
    // The height starts again from its base on each call, so repeated calls do not add up. The
    // result is 215 + 83 = 298, or 298 + 43 = 341 when the BHISSDigital panel is shown.
    altura_ = 215;
    pnlCobranca->setVisible(p.Cobranca);
    pnlFaturamento->setVisible(p.Faturamento);
    pnlFormaPagamento->setVisible(p.FormaPagamento);
    pnlMeioPagamento->setVisible(p.MeioPagamento);
    // The due day can be typed only for "Cartão de crédito". For other types the label and box
    // stay in view but disabled, and the value in the field is left as it is.
    lblDia->setEnabled(p.DiaEditavel);
    edtDia->setEnabled(p.DiaEditavel);
    // The fiscal model applies to every type, so this panel does not depend on the switches.
    pnlModeloFiscal->setVisible(true);
    altura_ += 83;
    // Only model "2D", the ECF receipt, enables the ECF model, series and till. Other models, or
    // none, leave the three boxes visible but disabled and do not clear them.
    const bool ecf = TabelaEdicao.fieldByName(QStringLiteral("MODFISCAL")).asString().trimmed().compare(QLatin1String("2D"), Qt::CaseInsensitive) == 0;
    for (QWidget *w : {static_cast<QWidget *>(edtECFModelo), static_cast<QWidget *>(edtECFSerie), static_cast<QWidget *>(edtECFCaixa)})
        w->setEnabled(ecf);
    // This panel depends on UsarBHISSDigital() and not on the document type.
    pnlBHISSDigital->setVisible(UsarBHISSDigital());
    if (UsarBHISSDigital())
        altura_ += 43;
    // Only the height is imposed; the width the user gave the window is kept.
    resize(width(), altura_);
}

// The hourglass covers both the construction, which opens the queries, and the showing of the
// window.
void AbrirEdicaoDocumento(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoDocumento(ui::mainWindow(), std::move(solicitante)));
}
