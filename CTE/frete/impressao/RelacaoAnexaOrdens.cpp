/*
 * Prints the list of loading orders billed on one document, under a header with that document and
 * its client. Two kinds of order share the code; a TipoDaRelacaoAnexa record supplies the table,
 * the labels and whether the orders are grouped by city. The internal number typed in the window
 * is looked up at once to show the document and the person. Before the report runs,
 * PassarParametros hands the same number to the order query, which drives the bands, and to the
 * document query, which fills the page header.
 */
#include "CTE/frete/impressao/RelacaoAnexaOrdens.h"

#include "CTE/frete/impressao/LeiauteDasImpressoes_p.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTabWidget>

namespace frete {

// The record is static because windows keep a reference to it, not a copy. Its values go by
// position, and the last one turns on the ordering, group and totals by city.
const TipoDaRelacaoAnexa &RelacaoAnexaIntermunicipal()
{
    static const TipoDaRelacaoAnexa t{"RelacaoAnexaOrdensCarregamentoIM", "Relação anexa de ordens de carregamento intermunicipais",
                                      "OrdCarregamentoCT", " Conhecimento de transporte ", "Remetente", "REMETENTE",
                                      "Conhecimento de transporte: ", true};
    return t;
}

// Here the person shown in the window comes from CLIENTE instead of REMETENTE, and the orders run
// in one list closed by a subtotal.
const TipoDaRelacaoAnexa &RelacaoAnexaMunicipal()
{
    static const TipoDaRelacaoAnexa t{"RelacaoAnexaOrdensCarregamento", "Relação anexa de ordens de carregamento", "OrdCarregamentoNFS",
                                      " Nota fiscal de serviço ", "Cliente", "CLIENTE", "Nota fiscal de serviços:", false};
    return t;
}

// The number fills ten places, right-aligned: code "CT  ", number 1234, series "1" and three
// blanks give "CT", a space, six spaces and 1234, three spaces and "1". A null number leaves the
// ten places blank, and a longer one is kept whole.
QString DocumentoDaRelacao(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc, int brancos)
{
    QString codigo = coddoc.toString();
    // Cuts the padding on the right alone; leading spaces of the code stay, whereas the series is
    // trimmed at both ends.
    while (codigo.endsWith(u' '))
        codigo.chop(1);
    const QString numero = numdoc.isNull() ? QString() : QString::number(numdoc.toLongLong());
    return codigo + u' ' + numero.rightJustified(10, u' ') + QString(brancos, u' ') + serdoc.toString().trimmed();
}

}

TRelacaoAnexaOrdensVisualizacao::TRelacaoAnexaOrdensVisualizacao(const frete::TipoDaRelacaoAnexa &tipo, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    using namespace frete::leiaute;
    setObjectName(QString::fromLatin1(tipo.Nome) + QStringLiteral("Visualizacao"));
    const QString tabela = QString::fromLatin1(tipo.Tabela);
    if (ModuloDados) {
        OrdemCarregamento.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(OrdemCarregamento);
    }
    // the orders billed on the document, with their recipients; the bands walk these
    QString destinatario;
    // Each pair adds a piece such as ", P.CIDADE as [Cidade do destinatário]". The leading comma
    // lets the result follow O.* directly, and the aliases are the names the memos use.
    for (const auto &[coluna, nome] : {std::pair{"NOMECAD", "Nome"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"}, {"COMPLEMENTO", "Complemento"},
                                       {"BAIRRO", "Bairro"}, {"TELEFONE", "Telefone"}, {"CIDADE", "Cidade"}, {"ESTADO", "Estado"},
                                       {"CEP", "CEP"}, {"FAX", "Fax"}, {"CGCCPF", "Cgccpf"}, {"INSCEST", "Inscrição"}})
        destinatario += QStringLiteral(", P.%1 as [%2 do destinatário]").arg(QLatin1String(coluna), QString::fromUtf8(nome));
    OrdemCarregamento.setLockType(db::LockType::ReadOnly);
    // With PorCidade the rows must arrive sorted by city, since the group band starts a new group
    // when the city changes; unsorted, one city would appear in several groups. The left join
    // keeps orders whose recipient has no record.
    OrdemCarregamento.setSql(QStringLiteral("select O.*%1 from %2 O left join CADASTRO P on P.NUMCAD = O.[Destinatário] "
                                            "where O.Numint = :NUMINT order by %3O.Numord")
                                 .arg(destinatario, tabela, tipo.PorCidade ? QStringLiteral("P.CIDADE, ") : QString()));
    // Starts on 0, the value Numint() also gives for an empty field, until PassarParametros
    // supplies the real number.
    OrdemCarregamento.paramByName(QStringLiteral("NUMINT")).setValue(0);
    Consultas << &OrdemCarregamento;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OrdemCarregamento);
    // The client's columns for the document query, without the fax that the recipient's list has.
    // That query joins the orders merely to require one, and its distinct folds the repeats: a
    // document billing five orders still gives one row.
    QString cliente;
    for (const auto &[coluna, nome] : {std::pair{"NOMECAD", "Nome"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"}, {"COMPLEMENTO", "Complemento"},
                                       {"BAIRRO", "Bairro"}, {"TELEFONE", "Telefone"}, {"CIDADE", "Cidade"}, {"ESTADO", "Estado"},
                                       {"CEP", "CEP"}, {"CGCCPF", "Cgccpf"}, {"INSCEST", "Inscrição"}})
        cliente += QStringLiteral(", C.%1 as [%2 do cliente]").arg(QLatin1String(coluna), QString::fromUtf8(nome));
    // a document without orders of the kind yields nothing
    Docrec = &CriarDataSetFilho(nullptr, QStringLiteral("Docrec"),
                                QString::fromUtf8("select distinct D.NUMINT as Interno, D.CODDOC, D.NUMDOC, D.SERDOC, D.DATAEMI as [Emissão], "
                                                  "D.VALORLCTO as Valor%1 from DOCREC D inner join %2 O on O.Numint = D.NUMINT "
                                                  "inner join CADASTRO C on C.NUMCAD = D.CLIENTE where D.NUMINT = :NUMINT")
                                    .arg(cliente, tabela),
                                {QStringLiteral("NUMINT=I")});
    if (ModuloDados)
        ModuloDados->LigarDataSet(*Docrec);
    // a stored model reads the document as the header prints it, the number right-aligned
    Docrec->addField(QStringLiteral("Documento"), db::FieldType::String, 40).setKind(db::FieldKind::Calculated);
    // The function works on the dataset it receives and captures nothing. The series follows three
    // blanks here, against ten in the window's field.
    Docrec->onCalcFields.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Documento"))
            .setValue(frete::DocumentoDaRelacao(d.fieldByName(QStringLiteral("CODDOC")).value(), d.fieldByName(QStringLiteral("NUMDOC")).value(),
                                                d.fieldByName(QStringLiteral("SERDOC")).value(), 3));
    });

    // The columns end at this width: the last starts at 352 and takes 188, which makes 540.
    const double largura = 540;
    report::Page &pagina = PaginaSimples(Relatorio, report::Orientation::Portrait);
    report::Band &cabecalho = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 20, largura, 100));
    // Wraps a column of the document query as a report expression; the names hold accents, hence
    // the UTF-8 conversion.
    const auto doc = [](const char *c) { return QStringLiteral("[frpDocrec.\"%1\"]").arg(QString::fromUtf8(c)); };
    Negrito(Texto(cabecalho, "memDocumento", 0, 0, 400,
                  QString::fromUtf8(tipo.TituloDoDocumento) + doc("Documento")));
    Texto(cabecalho, "memEmissao", 400, 0, 140, QString::fromUtf8("Emissão: %1").arg(doc("Emissão")));
    Texto(cabecalho, "memCliente", 0, 14, largura, QStringLiteral("Cliente: ") + doc("Nome do cliente"));
    Texto(cabecalho, "memEndereco", 0, 26, largura,
          QString::fromUtf8("Endereço: ") + doc("Endereço do cliente") + QStringLiteral(", ") + doc("Número do cliente") + QStringLiteral(" / ")
              + doc("Complemento do cliente"));
    Texto(cabecalho, "memBairro", 0, 38, 200, QStringLiteral("Bairro: ") + doc("Bairro do cliente"));
    Texto(cabecalho, "memMunicipio", 200, 38, 200, QString::fromUtf8("Município: ") + doc("Cidade do cliente"));
    Texto(cabecalho, "memUF", 400, 38, 140, QStringLiteral("UF: ") + doc("Estado do cliente"));
    // the codes are kept without their literals
    const auto mascara = [&doc](const char *m, const char *c) { return QStringLiteral("FORMATMASKTEXT('%1;0;_', %2)").arg(QLatin1String(m), doc(c)); };
    // The helper returns its call without outer brackets, so they are added here, and the next
    // memo can nest two such calls in a single IIF. A stored 12345678 prints as 12345-678.
    Texto(cabecalho, "memCEP", 0, 50, 200, QStringLiteral("CEP: [") + mascara("99999-999", "CEP do cliente") + u']');
    // a CPF's eleven digits under the CNPJ's mask would read as a broken CNPJ
    Texto(cabecalho, "memCNPJ", 200, 50, 340,
          QStringLiteral("CNPJ / CPF: [IIF(LENGTH(TRIM(%1)) = 11, %2, %3)]")
              .arg(doc("Cgccpf do cliente"), mascara("999.999.999-99", "Cgccpf do cliente"), mascara("00.999.999/9999-99", "Cgccpf do cliente")));
    // Shared by the heading memos and the order memos, which keeps both rows aligned; the
    // expressions are used by the orders band alone.
    const struct {
        const char *nome, *titulo, *expressao;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Ordem", "Ordem", "[frpCampos.\"Numord\"]", 0, 50, true},
        {"Emissao", "Emissão", "[frpCampos.\"Emissão\"]", 56, 64, false},
        {"Valor", "Valor", "[FORMATFLOAT('#,##0.00', [frpCampos.\"Valor\"])]", 122, 70, true},
        {"Nome", "Nome", "[frpCampos.\"Nome do destinatário\"]", 200, 150, false},
        {"Endereco", "Endereço", "[frpCampos.\"Endereço do destinatário\"], [frpCampos.\"Número do destinatário\"]", 352, 188, false},
    };
    // The headings belong to the page header, so they come back on every page above the orders.
    for (const auto &c : colunas)
        Negrito(Texto(cabecalho, (QStringLiteral("Cab") + QLatin1String(c.nome)).toLatin1().constData(), c.x, 70, c.largura,
                      QString::fromUtf8(c.titulo), c.direita));
    // The height at which the next band is laid. By city the group takes 130 and the orders move
    // to 150; otherwise the orders start at 130, and the footers below are placed from the same
    // value.
    double topo = 130;
    if (tipo.PorCidade) {
        report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCidade"), QRectF(0, topo, largura, 14));
        // A change in this value closes one group and opens the next, which is why the query sorts
        // by the same column.
        grupo.setCondition(QString::fromUtf8("[frpCampos.\"Cidade do destinatário\"]"));
        Negrito(Texto(grupo, "memCidade", 0, 0, largura, QString::fromUtf8("[frpCampos.\"Cidade do destinatário\"]")));
        topo += 20;
    }
    report::Band &ordens = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndOrdens"), QRectF(0, topo, largura, 13));
    ordens.setDataset(QStringLiteral("frpCampos"));
    for (const auto &c : colunas)
        Texto(ordens, (QStringLiteral("Det") + QLatin1String(c.nome)).toLatin1().constData(), c.x, 0, c.largura, QString::fromUtf8(c.expressao),
              c.direita);
    // One expression serves all the totals, and the band holding it decides what is added: cities
    // of 300.00 and 200.00 show those sums in their footers and 500.00 in the summary.
    const QString soma = Moeda(QStringLiteral("SUM([frpCampos.\"Valor\"])"));
    if (tipo.PorCidade) {
        report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalCidade"), QRectF(0, topo + 20, largura, 16));
        // The total is 192 wide and right-aligned, so it ends where the Valor column does, at 122
        // plus 70.
        Negrito(Texto(rodape, "memTotalCidade", 0, 2, 192,
                      QString::fromUtf8("Total de [frpCampos.\"Cidade do destinatário\"]: ") + soma, true));
    } else {
        // Without cities there is a single run of orders, so this subtotal and the final total
        // show the same sum.
        report::Band &rodape = pagina.addBand(report::BandType::MasterFooter, QStringLiteral("bndSubtotal"), QRectF(0, topo + 20, largura, 16));
        Negrito(Texto(rodape, "memSubtotal", 0, 2, 192, QStringLiteral("Subtotal : ") + soma, true));
    }
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotal"), QRectF(0, topo + 44, largura, 16));
    Negrito(Texto(resumo, "memTotal", 0, 2, 192,
                  (tipo.PorCidade ? QStringLiteral("Total  Geral: ") : QStringLiteral("Total : ")) + soma, true));
    // These two passes come last because they reach just the memos already on the page; one added
    // after them would keep its own font and date format.
    EmCourier(pagina);
    DatasSemHora(pagina);
}

// Tipo is stored as a reference, so the record passed in must live at least as long as the window.
TRelacaoAnexaOrdens::TRelacaoAnexaOrdens(const frete::TipoDaRelacaoAnexa &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QString::fromLatin1(tipo.Nome));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Opened for its column, not for rows; the orders that print are read by the preview's own
    // query.
    Campos.setSql(QStringLiteral("select Numord from %1 where Numord = -1").arg(QLatin1String(tipo.Tabela)));
    Campos.open();
    auto *grupo = new QGroupBox(QString::fromUtf8(tipo.Grupo), pgnOpcoes);
    grupo->setObjectName(QStringLiteral("gbxDocumento"));
    auto *caixa = new QGridLayout(grupo);
    // Takes the pointer by reference and creates an edit when it is still null. The internal
    // number's field arrives already made, as a TEdicao, and so keeps its lookup. A null label
    // leaves out the caption, as for the name beside the person's code.
    const auto campo = [&](QLineEdit *&e, const char *nome, const char *rotulo, int linha, int coluna, bool leitura) {
        if (!e)
            e = new QLineEdit(grupo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        if (rotulo) {
            auto *l = new QLabel(QString::fromUtf8(rotulo), grupo);
            l->setBuddy(e);
            caixa->addWidget(l, linha, 0);
        }
        caixa->addWidget(e, linha, coluna);
    };
    // F2 picks the billing document in the receivables lookup
    auto *numint = new TEdicao(grupo);
    numint->MenuLookup = QStringLiteral("CadastroReceberConsulta");
    numint->LinkField = QStringLiteral("NUMINT");
    edtNumint = numint;
    campo(edtNumint, "edtNumint", "Número interno", 0, 1, false);
    // Nine digits at most, so the text fits an int and Numint() cannot overflow on it.
    edtNumint->setValidator(new QIntValidator(0, 999999999, edtNumint));
    campo(edtDocumento, "edtDocumento", "Documento", 1, 1, true);
    campo(edtPessoa, "edtPessoa", tipo.RotuloDaPessoa, 2, 1, true);
    campo(edtNomePessoa, "edtNomePessoa", nullptr, 2, 2, true);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(grupo, 4, 0, 1, 2);
    // The signal also fires when the text is set by code, so a number placed in the field by other
    // means refreshes the document too.
    connect(edtNumint, &QLineEdit::textChanged, this, Protegido(this, QStringLiteral("TRelacaoAnexaOrdens::edtNumintChange"), [this] { edtNumintChange(); }));
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
    // the document is the list's one choice: no order, no filter
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro, pnlCampos})
        if (w)
            w->hide();
}

// Text that is empty or not a number gives 0, which the queries then receive as the document's
// number; " 123 " gives 123.
int TRelacaoAnexaOrdens::Numint() const
{
    bool ok = false;
    const int n = edtNumint->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TRelacaoAnexaOrdens::edtNumintChange()
{
    // The three fields are emptied before the search, so that details of the previous document do
    // not stay beside a new number if nothing is found.
    edtDocumento->clear();
    edtPessoa->clear();
    edtNomePessoa->clear();
    if (!ModuloDados)
        return;
    // The person's column is put into the text because a column name cannot be a bound parameter;
    // it comes from the fixed type records, while the typed number is bound as :N. The left join
    // still finds a document whose person has no record, leaving the name empty.
    const QVariantList linha = db::firstRow(
        ModuloDados->Empresa,
        QStringLiteral("select D.CODDOC, D.NUMDOC, D.SERDOC, D.%1, C.NOMECAD from DOCREC D left join CADASTRO C on C.NUMCAD = D.%1 "
                       "where D.NUMINT = :N")
            .arg(QLatin1String(Tipo.ColunaDaPessoa)),
        {{"N", Numint()}});
    // An unknown or half-typed number ends here quietly, with the fields blank.
    if (linha.isEmpty())
        return;
    edtDocumento->setText(frete::DocumentoDaRelacao(linha.value(0), linha.value(1), linha.value(2), 10));
    edtPessoa->setText(linha.value(3).toString());
    edtNomePessoa->setText(linha.value(4).toString());
}

TVisualizacaoDeRelatorio *TRelacaoAnexaOrdens::CriarTelaDeVisualizacao()
{
    // The preview gets the window's own type, so the table looked up and the table printed are of
    // the same kind.
    return new TRelacaoAnexaOrdensVisualizacao(Tipo, ui::mainWindow());
}

void TRelacaoAnexaOrdens::PassarParametros()
{
    // The cast holds because CriarTelaDeVisualizacao creates this type; with no preview there is
    // nothing to fill.
    auto *tela = static_cast<TRelacaoAnexaOrdensVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Both queries must get the same number, or the header would describe one document and the
    // lines another.
    tela->OrdemCarregamento.paramByName(QStringLiteral("NUMINT")).setValue(Numint());
    tela->Docrec->paramByName(QStringLiteral("NUMINT")).setValue(Numint());
}

namespace frete {

void AbrirRelacaoAnexaOrdens(const TipoDaRelacaoAnexa &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    // An EAbort closes the attempt without a message; other standard exceptions, including those
    // thrown while the window is being built, are shown to the user.
    try {
        MostrarForm(new TRelacaoAnexaOrdens(tipo, ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}
