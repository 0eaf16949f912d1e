#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/forms/EdicaoTabelaEmGrid.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/ConsultaCliente.h"
#include "masterdata/ConsultaFornecedor.h"
#include "masterdata/EdicaoAlunosDaTurma.h"
#include "masterdata/EdicaoCadastro.h"
#include "masterdata/EdicaoCategoria.h"
#include "masterdata/EdicaoCentroDeCustos.h"
#include "masterdata/EdicaoFeriado.h"
#include "masterdata/EdicaoIndice.h"
#include "masterdata/EdicaoLocal.h"
#include "masterdata/EdicaoMoeda.h"
#include "masterdata/EdicaoFilial.h"
#include "masterdata/EdicaoMunicipio.h"
#include "masterdata/EdicaoPais.h"
#include "masterdata/EdicaoRegiao.h"
#include "masterdata/EdicaoTabelaDeCodigos.h"
#include "masterdata/EdicaoTurma.h"
#include "masterdata/EdicaoValorMoeda.h"
#include "masterdata/EtiquetaContato.h"
#include "masterdata/RelatorioAluno.h"
#include "masterdata/TurmaAbertura.h"
#include "masterdata/TurmaEstornoAbertura.h"

namespace {
const QString kLocaisComFilialECentroDeCusto = QStringLiteral(
    "select local.local,local.descloc,local.filial,filial.descfil As [Descrição da filial],local.contacc,"
    "lcba9.a09_descst As [Descrição do centro de custo] from ( local left outer join filial on local.filial=filial.filial ) "
    "left outer join lcba9 on local.contacc=lcba9.contacc");
const QString kEstados = QStringLiteral("select Estado,Nome,ICMS,ICMSI,Frete,Seguro from estados");
const QString kMunicipios = QStringLiteral("select Cidade,CódigoIBGE,UF from Municípios");
}

void RegistrarMasterdata()
{
    RegistrarAcoesDoModulo(QStringLiteral("masterdata"),
                           {
                               {itm::CadastroGeralEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCadastro(pedido.Solicitante()); }},
                               {itm::TabelaFilialEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFilial(pedido.Solicitante()); }},
                               {itm::TabelaFilialConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select filial,descfil,estab,incest,[InscriçãoMunicipal],"
                                                                    "endereco,cidade,estado from filial order by filial"));
                                }},
                               {itm::TabelaFilialListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Filial: Listagem"),
                                                     QStringLiteral("select filial,descfil,estab,incest,endereco,cidade,"
                                                                    "estado from filial"),
                                                     true);
                                }},
                               {itm::TabelaPaisEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoPais(pedido.Solicitante()); }},
                               {itm::TabelaPaisConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Código, Nome from País order by Nome"));
                                }},
                               {itm::TabelaPaisListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("País: Listagem"),
                                                     QStringLiteral("select Código, Nome from País"), true);
                                }},
                               {itm::TabelaLocalEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoLocal(pedido.Solicitante()); }},
                               {itm::TabelaLocalConsulta,
                                [] { AbrirConsultaSQL(QString(), kLocaisComFilialECentroDeCusto + QStringLiteral(" order by local.local")); }},
                               {itm::TabelaLocalListagem,
                                [] { MostrarListaBase(QStringLiteral("Local: Listagem"), kLocaisComFilialECentroDeCusto, true); }},
                               {itm::TabelaCentroDeCustoEdicaoAlfa,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCentroDeCustos(pedido.Solicitante()); }},
                               {itm::TabelaMunicipioEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoMunicipio(pedido.Solicitante()); }},
                               {itm::TabelaMunicipioConsulta,
                                [] { AbrirConsultaSQL(QString(), kMunicipios + QStringLiteral(" order by Cidade")); }},
                               {itm::TabelaMunicipioListagem,
                                [] { MostrarListaBase(QStringLiteral("Município: Listagem"), kMunicipios, true); }},
                               {itm::imtRegiaoEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoRegiao(pedido.Solicitante()); }},
                               {itm::imtRegiaoConsulta,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("select * from Regiao order by 1")); }},
                               {itm::imtRegiaoListagem,
                                [] { MostrarListaBase(QStringLiteral("Região: Listagem"), QStringLiteral("select * from Regiao"), true); }},
                               {itm::EdFeriado,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFeriado(pedido.Solicitante()); }},
                               {itm::ConsFeriado,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("Select * from feriados order by data")); }},
                               {itm::Listagem1,
                                [] { MostrarListaBase(QStringLiteral("Feriado: Listagem"), QStringLiteral("select * from feriados"), true); }},
                               {itm::EstadoEdicao,
                                [] {
                                    TEdicaoTabelaEmGrid &edicao = ObterEdicaoTabelaEmGrid();
                                    edicao.Encerrar();
                                    edicao.Mostrar(QStringLiteral("Estados"), QStringLiteral("Estados: Edição"));
                                }},
                               {itm::EstadoConsulta,
                                [] { AbrirConsultaSQL(QString(), kEstados + QStringLiteral(" order by Estado")); }},
                               {itm::EstadoListagem,
                                [] { MostrarListaBase(QStringLiteral("Estado: Listagem"), kEstados, true); }},
                               {itm::TabelaIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoMoeda(pedido.Solicitante()); }},
                               {itm::imtEdicaoValores,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::ValoresMoeda,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::TabelaIndiceConsulta,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("Select * from lcba4 order by a04_codmoe")); }},
                               {itm::TabelaIndiceListagem,
                                [] { MostrarListaBase(QStringLiteral("Moeda: Listagem"), QStringLiteral("Select * from lcba4"), true); }},
                               {itm::TabelaIndiceValores,
                                [] {
                                    MostrarListaBase(QStringLiteral("Valores de moeda: Listagem"),
                                                     QStringLiteral("Select * from lcba5"), true);
                                }},
                               {itm::imtIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoIndice(pedido.Solicitante()); }},
                               {itm::imtIndiceConsulta,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("Select * from Índice order by Índice")); }},
                               {itm::imtIndiceListagem,
                                [] { MostrarListaBase(QStringLiteral("Índice: Listagem"), QStringLiteral("Select * from Índice"), true); }},
                               {itm::imtIndiceListagemValores,
                                [] {
                                    MostrarListaBase(QStringLiteral("Valores de índice: Listagem"),
                                                     QStringLiteral("Select * from ÍndiceValores"), true);
                                }},
                               {itm::TabelaCategoriaEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCategoria(pedido.Solicitante()); }},
                               {itm::TabelaCategoriaConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select contaev,descevento from evento order by contaev"));
                                }},
                               {itm::TabelaCategoriaListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Categoria: Listagem"), QStringLiteral("Select * from evento"),
                                                     true);
                                }},
                               {itm::CadastroGeralConsultaCliente,
                                [](const TPedidoDoMenu &pedido) { AbrirConsultaCliente(pedido.Solicitante()); }},
                               {itm::CadastroGeralConsultaFornecedor,
                                [](const TPedidoDoMenu &pedido) { AbrirConsultaFornecedor(pedido.Solicitante()); }},
                               {itm::CadastroGeralEtiquetaContato,
                                [](const TPedidoDoMenu &pedido) { AbrirEtiquetaContato(pedido.Solicitante()); }},
                               {itm::imrFichaDeAluno,
                                [](const TPedidoDoMenu &pedido) { AbrirRelatorioAluno(pedido.Solicitante()); }},
                               {itm::imtEdicaoTurma,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoTurma(pedido.Solicitante()); }},
                               // The columns are named: the lookup orders by a result column's name, which
                               // both tables of the join have.
                               {itm::imtTurmaConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select turma.Código as Código, turma.Área as Área, especialização.Descrição as "
                                                                    "[Descrição da área], turma.Descrição as Descrição, turma.Observação as "
                                                                    "Observação, case when turma.Status='I' then 'Inativa' else 'Ativa' end as "
                                                                    "Status from turma inner join especialização on "
                                                                    "turma.área=especialização.código order by turma.Código"));
                                }},
                               {itm::imtTurmaListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Turma: Listagem"),
                                                     QStringLiteral("select turma.Código, turma.Área, especialização.Descrição as [Descrição da "
                                                                    "área], turma.Descrição, turma.Observação, case when turma.Status='I' then "
                                                                    "'Inativa' else 'Ativa' end as Status from turma inner join especialização on "
                                                                    "turma.área=especialização.código"), true);
                                }},
                               {itm::imtTurmaAlunos,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoAlunosDaTurma(pedido.Solicitante()); }},
                               {itm::imtTurmaAbertura,
                                [](const TPedidoDoMenu &pedido) { AbrirTurmaAbertura(pedido.Solicitante()); }},
                               {itm::imtTurmaEstornoAbertura,
                                [](const TPedidoDoMenu &pedido) { AbrirTurmaEstornoAbertura(pedido.Solicitante()); }},
                               {itm::imtEdicaoResponsabilidade,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoResponsabilidade(pedido.Solicitante()); }},
                               {itm::imtResponsabilidadeConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Responsabilidade.Código, Responsabilidade.Descrição, case when "
                                                                    "Responsabilidade.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "Responsabilidade order by Responsabilidade.Código"));
                                }},
                               {itm::imtResponsabilidadeListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Faixa qtde funcionários sob resp. direta do aluno: Listagem"),
                                                     QStringLiteral("select Responsabilidade.Código,Responsabilidade.Descrição, case when "
                                                                    "responsabilidade.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "Responsabilidade"), true);
                                }},
                               {itm::imtEdicaoFaixaFuncionarios,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFaixaFuncionario(pedido.Solicitante()); }},
                               {itm::immConsultaFaixaFuncionarios,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select FaixaFuncionários.Código, FaixaFuncionários.Descrição, case when "
                                                                    "FaixaFuncionários.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "FaixaFuncionários order by FaixaFuncionários.Código"));
                                }},
                               {itm::imtFaixaFuncionariosListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Faixa de qtde funcionários na organização: Listagem"),
                                                     QStringLiteral("select FaixaFuncionários.Código,FaixaFuncionários.Descrição, case when "
                                                                    "FaixaFuncionários.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "FaixaFuncionários"), true);
                                }},
                               {itm::imtEdicaoFontes,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFonte(pedido.Solicitante()); }},
                               {itm::imtFontesConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Fonte.Código, Fonte.Descrição, case when Fonte.Status='I' then "
                                                                    "'Inativa' else 'Ativa' end as Status from Fonte order by Fonte.Código"));
                                }},
                               {itm::imtFontesListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Fontes de informação sobre o curso: Listagem"),
                                                     QStringLiteral("select Fonte.Código,Fonte.Descrição, case when Fonte.Status='I' then 'Inativa' "
                                                                    "else 'Ativa' end as Status from Fonte"), true);
                                }},
                               {itm::imtEdicaoSituacaoAtual,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoSituacaoAtual(pedido.Solicitante()); }},
                               {itm::imtConsultaSituacaoAtual,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select SituaçãoAtual.Código, SituaçãoAtual.Descrição, case when "
                                                                    "SituaçãoAtual.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "SituaçãoAtual order by SituaçãoAtual.Código"));
                                }},
                               {itm::imtListagemSituacaoAtual,
                                [] {
                                    MostrarListaBase(QStringLiteral("Situação profissional: Listagem"),
                                                     QStringLiteral("select SituaçãoAtual.Código,SituaçãoAtual.Descrição, case when "
                                                                    "SituaçãoAtual.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "SituaçãoAtual"), true);
                                }},
                               {itm::imtEdicaoAtividade,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoAtividade(pedido.Solicitante()); }},
                               {itm::imtConsultaAtividade,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Atividade.Código, Atividade.Descrição, case when Atividade.Status='I' "
                                                                    "then 'Inativa' else 'Ativa' end as Status from Atividade order by "
                                                                    "Atividade.Código"));
                                }},
                               {itm::imtListagemAtividade,
                                [] {
                                    MostrarListaBase(QStringLiteral("Tipo de atividade: Listagem"),
                                                     QStringLiteral("select Atividade.Código,Atividade.Descrição, case when Atividade.Status='I' "
                                                                    "then 'Inativa' else 'Ativa' end as Status from Atividade"), true);
                                }},
                               {itm::imtEdicaoEspecializacao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoEspecializacao(pedido.Solicitante()); }},
                               {itm::imtConsultaEspecializacao,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Especialização.Código, Especialização.Descrição, case when "
                                                                    "Especialização.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "Especialização order by Especialização.Código"));
                                }},
                               {itm::imtListagemEspecializacao,
                                [] {
                                    MostrarListaBase(QStringLiteral("Área de especialização: Listagem"),
                                                     QStringLiteral("select Especialização.Código,Especialização.Descrição, case when "
                                                                    "Especialização.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "Especialização"), true);
                                }},
                               {itm::imtEdicaoFormaParticipacao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFormaParticipacao(pedido.Solicitante()); }},
                               {itm::imtConsultaFormaParticipacao,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select FormaParticipação.Código, FormaParticipação.Descrição, case when "
                                                                    "FormaParticipação.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "FormaParticipação order by FormaParticipação.Código"));
                                }},
                               {itm::imtListagemFormaParticipacao,
                                [] {
                                    MostrarListaBase(QStringLiteral("Forma de participação do aluno na turma: Listagem"),
                                                     QStringLiteral("select FormaParticipação.Código,FormaParticipação.Descrição, case when "
                                                                    "FormaParticipação.Status='I' then 'Inativa' else 'Ativa' end as Status from "
                                                                    "FormaParticipação"), true);
                                }},
                           });
    RegistrarEdicaoCadastro();
}
