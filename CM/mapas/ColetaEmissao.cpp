/*
 * Prints the price collection form of a map, one block per supplier with its items, and can export
 * it to PDF without the operator. The filter window TColetaEmissao and the view
 * TColetaEmissaoVisualizacao share the text of InstrucaoDaColeta: the window opens it empty to get
 * the fields, and the view runs it as the master query with the items as its child. ModeloPadrao
 * then lays out the bands over these two datasets. Column aliases in the SQL are what the report
 * expressions refer to, so renaming one means changing both.
 */
#include "CM/mapas/ColetaEmissao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/Exportacao.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace cm {

// One row per map and supplier: distinct folds together the bids a supplier has on several items.
// The outer select lets a condition placed at the marker use aliases such as Mapa and Nome, and
// the TColetaEmissao constructor cuts the text at that same marker. The left joins keep a supplier
// that has no FORNEC or CADASTRO row, and min() holds the contact subquery to one name.
QString InstrucaoDaColeta()
{
    return QString::fromUtf8(
        "select * from (\n"
        "select distinct m.NUMMAP as Mapa, s.FORNECEDOR as Fornecedor, m.DATINIMAP as [Data Abertura], m.DATFECMAP as [Data Previsão],\n"
        "  m.OBSERVACAO as [Observação], c.NOMECAD as Nome, f.SIGLAFOR as Sigla, c.CGCCPF as CNPJ, c.INSCEST as [Inscrição],\n"
        "  (select min(k.Nome) from CONTATOS k where k.Numcad = s.FORNECEDOR and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA))\n"
        "    as Contato,\n"
        "  c.TELEFONE as Telefone, c.FAX as Fax, c.EMAIL as [e-mail], c.ENDERECO as [Endereço], c.NUMERO as [Número],\n"
        "  c.COMPLEMENTO as Complemento, c.BAIRRO as Bairro, c.CIDADE as Cidade, c.ESTADO as Estado, c.CEP, c.PAIS as [País]\n"
        "from MapcotSI s\n"
        "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "join MAPCOT m on m.NUMMAP = i.NUMMAP\n"
        "left join FORNEC f on f.FORNECEDOR = s.FORNECEDOR\n"
        "left join TabelasQVR..CADASTRO c on c.NUMCAD = s.FORNECEDOR\n"
        ") x\n"
        "/*WHERE*/\n"
        "order by Mapa, Nome, Fornecedor");
}

QString InstrucaoDosItensDaColeta()
{
    return QString::fromUtf8(
        "select i.NUMMAPIT as Item, i.QTDE as Qtde, r.Unidade, i.NUMREF as Produto, r.Codref as [Código], r.Ident as [Descrição],\n"
        "  r.Ident as [Descrição completa], i.COMPLEMENT as Complemento,\n"
        "  case when s.[Qtde disponível] < i.QTDE then s.[Qtde disponível] else 0 end as [Qtde disponível],\n"
        "  s.VALORUNI as [Preço unitário], s.IPI,\n"
        "  (case when coalesce(s.[Qtde disponível], i.QTDE) < i.QTDE then s.[Qtde disponível] else i.QTDE end) * (s.VALORUNI + s.IPI)\n"
        "    as [Preço total]\n"
        "from MapcotSI s\n"
        "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "left join REF r on r.Numref = i.NUMREF\n"
        "where i.NUMMAP = :Mapa and s.FORNECEDOR = :Fornecedor\n"
        "order by i.NUMREF, i.NUMMAPIT");
}

// The length chooses the mask: 14 characters as a CNPJ, so 12345678901234 becomes
// 12.345.678/9012-34, and 11 as a CPF, so 12345678901 becomes 123.456.789-01. Any other length,
// such as a number already punctuated, comes back as it was received.
QString FormatarDocumentoDaColeta(const QString &documento)
{
    const QString d = documento.trimmed();
    if (d.size() == 14)
        return db::formatMaskText(QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_"), d);
    if (d.size() == 11)
        return db::formatMaskText(QStringLiteral("aaa.aaa.aaa-aa;0;_"), d);
    return documento;
}

// 12345678 becomes 12345-678. A blank one skips the mask, so no lone hyphen is printed.
QString FormatarCepDaColeta(const QString &cep)
{
    return cep.trimmed().isEmpty() ? cep : db::formatMaskText(QStringLiteral("aaaaa-aaa;0;_"), cep.trimmed());
}

}

TColetaEmissaoVisualizacao::TColetaEmissaoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ColetaEmissaoVisualizacao"));
    if (ModuloDados) {
        Fornecedor.setConnection(&ModuloDados->EmpresaAdm);
        ModuloDados->LigarDataSet(Fornecedor);
    }
    Fornecedor.setLockType(db::LockType::ReadOnly);
    Fornecedor.setSql(cm::InstrucaoDaColeta());
    Consultas << &Fornecedor;
    // The name frpCampos is freed first and then given to this view's supplier query, which makes
    // the expressions in the model read from it.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Fornecedor);
    // Created as a child of the supplier query, so it follows the current supplier row; the bands
    // know it as frpItens.
    Itens = &CriarDataSetFilho(&Fornecedor, QStringLiteral("Itens"), cm::InstrucaoDosItensDaColeta());
    if (ModuloDados)
        ModuloDados->LigarDataSet(*Itens);
    ModeloPadrao();
}

void TColetaEmissaoVisualizacao::ModeloPadrao()
{
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Coleta de preços"), 700);
    report::Band &fornecedor = pagina.addBand(report::BandType::MasterData, QStringLiteral("detFornecedor"), QRectF(0, 50, 700, 110));
    fornecedor.setDataset(QStringLiteral("frpCampos"));
    // Text rows are 12 high and set 14 apart.
    const auto memo = [](report::Band &b, const char *nome, double x, double y, double largura, const QString &texto) {
        b.addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), texto);
    };
    memo(fornecedor, "memTitulo", 0, 0, 700,
         QString::fromUtf8("Formulário para coleta de preços do mapa número [frpCampos.\"Mapa\"]"));
    memo(fornecedor, "memFornecedor", 0, 16, 350, QStringLiteral("Fornecedor: [frpCampos.\"Fornecedor\"] - [frpCampos.\"Nome\"]"));
    memo(fornecedor, "memContato", 360, 16, 340, QStringLiteral("Contato: [frpCampos.\"Contato\"]"));
    memo(fornecedor, "memTelefone", 0, 30, 350, QStringLiteral("Telefone: [frpCampos.\"Telefone\"]"));
    memo(fornecedor, "memFax", 360, 30, 340, QStringLiteral("Fax: [frpCampos.\"Fax\"]"));
    memo(fornecedor, "memEndereco", 0, 44, 350, QString::fromUtf8("Endereço: [frpCampos.\"Endereço\"]"));
    memo(fornecedor, "memBairro", 360, 44, 340, QStringLiteral("Bairro: [frpCampos.\"Bairro\"]"));
    memo(fornecedor, "memCidade", 0, 58, 350, QStringLiteral("Cidade: [frpCampos.\"Cidade\"] - [frpCampos.\"Estado\"]"));
    memo(fornecedor, "detCEP", 360, 58, 340, QStringLiteral("CEP: [frpCampos.\"CEP\"]"));
    memo(fornecedor, "detCNPJ", 0, 72, 350, QStringLiteral("CNPJ: [frpCampos.\"CNPJ\"]"));
    memo(fornecedor, "memInscricao", 360, 72, 340, QString::fromUtf8("Inscrição: [frpCampos.\"Inscrição\"]"));
    memo(fornecedor, "memEmail", 0, 86, 700, QStringLiteral("e-mail: [frpCampos.\"e-mail\"]"));
    // The column titles sit at the foot of the supplier band, so they are repeated for each
    // supplier. Their widths add up to 690 of the band's 700.
    double x = 0;
    for (const auto &[nome, titulo, largura] :
         {std::tuple{"hdrItem", "Item", 30.0}, std::tuple{"hdrQtde", "Qtde", 60.0}, std::tuple{"hdrUnidade", "Unid.", 35.0},
          std::tuple{"hdrProduto", "Produto", 265.0}, std::tuple{"hdrDisponivel", "Disponível", 60.0},
          std::tuple{"hdrPreco", "Preço unitário", 90.0}, std::tuple{"hdrIPI", "IPI", 60.0}, std::tuple{"hdrTotal", "Preço total", 90.0}}) {
        memo(fornecedor, nome, x, 98, largura, QString::fromUtf8(titulo));
        x += largura;
    }
    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 170, 700, 13));
    itens.setDataset(QStringLiteral("frpItens"));
    x = 0;
    // Order and widths must match the title list above: each loop adds up its own x, and a width
    // changed in one only would shift the columns away from their titles. The first column prints
    // a line counter, not the Item column of the query.
    for (const auto &[nome, expressao, largura] :
         {std::tuple{"DetItem", "[LINE#]", 30.0}, std::tuple{"DetQtde", "[FORMATFLOAT('#,##0.00', [frpItens.\"Qtde\"])]", 60.0},
          std::tuple{"DetUnidade", "[frpItens.\"Unidade\"]", 35.0},
          std::tuple{"DetProduto", "[frpItens.\"Produto\"] [frpItens.\"Código\"] [TRIM([frpItens.\"Descrição\"])] [frpItens.\"Complemento\"]", 265.0},
          std::tuple{"DetDisponivel", "[FORMATFLOAT('#,##0.00', [frpItens.\"Qtde disponível\"])]", 60.0},
          std::tuple{"DetPreco", "[frpItens.\"Preço unitário\"]", 90.0}, std::tuple{"DetIPI", "[frpItens.\"IPI\"]", 60.0},
          std::tuple{"DetTotal", "[frpItens.\"Preço total\"]", 90.0}}) {
        memo(itens, nome, x, 0, largura, QString::fromUtf8(expressao));
        x += largura;
    }
    report::Band &rodape = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndCaixas"), QRectF(0, 190, 700, 120));
    rodape.setDataBand(QStringLiteral("bndItens"));
    double y = 4;
    // These rows print labels only, with no figures bound to them. Eight rows of 14 starting at 4
    // put the last one at 102, ending at 114 inside the band's 120; one more would not fit.
    for (const char *caixa : {"Total:", "Frete:", "Outros:", "Desconto:", "Valor a pagar:"}) {
        memo(rodape, "", 0, y, 350, QString::fromUtf8(caixa) + QStringLiteral("  R$"));
        y += 14;
    }
    for (const char *caixa : {"Condições de pagamento:", "Prazo para entrega:", "Observação:"}) {
        memo(rodape, "", 0, y, 700, QString::fromUtf8(caixa));
        y += 14;
    }
    // the documents in their masks, in this model and in a stored one that names them the same
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &) {
        // With no current supplier row the memos keep the expressions they were given.
        if (!Fornecedor.isActive() || Fornecedor.eof())
            return;
        // A band without this object, or with one of another kind, gives a null pointer and is
        // left alone. The text set is a finished value for the current supplier, so it has to be
        // set again as each band comes up.
        if (auto *cep = dynamic_cast<report::Memo *>(banda.findObject(QStringLiteral("detCEP"))))
            cep->setText(QStringLiteral("CEP: ") + cm::FormatarCepDaColeta(Fornecedor.fieldByName(QStringLiteral("CEP")).asString()));
        if (auto *cnpj = dynamic_cast<report::Memo *>(banda.findObject(QStringLiteral("detCNPJ"))))
            cnpj->setText(QStringLiteral("CNPJ: ") + cm::FormatarDocumentoDaColeta(Fornecedor.fieldByName(QStringLiteral("CNPJ")).asString()));
    };
}

TColetaEmissao::TColetaEmissao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ColetaEmissao"));
    setWindowTitle(QString::fromUtf8("Coleta de preços: Emissão"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the filter's fields only
    Campos.setSql(QStringLiteral("select * from (") + cm::InstrucaoDaColeta().section(QStringLiteral("/*WHERE*/"), 0, 0)
                  + QStringLiteral(") y where Mapa = -1"));
    Campos.open();
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
}

TVisualizacaoDeRelatorio *TColetaEmissao::CriarTelaDeVisualizacao()
{
    // The main window becomes the view's Qt parent.
    return new TColetaEmissaoVisualizacao(ui::mainWindow());
}

void TColetaEmissao::ExportarColeta(const QString &filtro, const QString &arquivo)
{
    // The export is driven through the window's own controls, so each option that matters is set
    // here and nothing left from earlier use slips in.
    memFiltro->setPlainText(filtro);
    cbxIgnorarFiltro->setChecked(false);
    cbxExportar->setChecked(true);
    rbtPDF->setChecked(true);
    cbxEmail->setChecked(false);
    edtExportacao->setText(arquivo);
    // Closes the view on every way out, exceptions included. It is declared before MontarRelatorio
    // so that a failure there is covered too.
    struct Encerrar {
        TColetaEmissao *janela;
        ~Encerrar() { janela->EncerrarTelaDeVisualizacao(); }
    } encerrar{this};
    MontarRelatorio(false, 1);
    // The datasets are opened before Preparar(), which builds the pages from their rows.
    AbrirDataSets();
    if (!TelaDeVisualizacao->Preparar())
        throw EErro(QString::fromUtf8("A coleta de preços não pôde ser gerada"));
    // Runs while the view is still alive, as the prepared report is obtained from it; the guard
    // closes the view only afterwards.
    ExportarRelatorio(TelaDeVisualizacao->Preparado(), arquivo, TTipoExportacao::PDF, TelaDeVisualizacao->PdfA);
}

void AbrirColetaEmissao(std::unique_ptr<TSolicitante> solicitante)
{
    // Ownership of the requester passes to the new window.
    MostrarForm(new TColetaEmissao(ui::mainWindow(), std::move(solicitante)));
}
